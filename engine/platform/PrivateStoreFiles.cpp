/*
 * Checks a store's files through descriptors of its own and narrows their permissions, then leaves
 * the opening to SQLite. The main file is created or opened first, and its companions are looked
 * at only once it has passed. It must run before this process has the store open in SQLite, since
 * closing any descriptor of a file drops the process's POSIX locks on it.
 */
#include "engine/platform/PrivateStoreFiles.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

// The files SQLite keeps beside a store in WAL mode, opened by SQLite under names of its own.
constexpr std::array<std::string_view, 2> CompanionSuffixes = {"-wal", "-shm"};

void Tighten(int fd, const struct stat& info, const std::string& name, const TightenedFile& tightened)
{
    if ((info.st_mode & 077) == 0) {
        return;
    }
    // Masking only clears bits: 0644 becomes 0600, and 0750 becomes 0700.
    const mode_t after = info.st_mode & 0700;
    if (::fchmod(fd, after) == 0) {
        tightened(name, info.st_mode & 0777, after);
    }
}

} // namespace

bool ReadyPrivateStoreFiles(const std::filesystem::path& path, bool readOnlyAllowed, std::string& reason,
                            const TightenedFile& tightened)
{
    const auto refuse = [&](const std::string& name, const char* why) {
        reason = "'" + name + "' " + why;
        return false;
    };
    // The 0600 applies only to a file created here; an existing one keeps its mode until Tighten.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && readOnlyAllowed && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // Kept only if it can be read: SQLite then opens it read-only.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        // errno comes from the last open tried, so after the read-only attempt it gives that one's
        // reason.
        return errno == ELOOP ? refuse(path.string(), "is a symbolic link, which is not followed")
                              : refuse(path.string(), std::strerror(errno));
    }
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (regular) {
        Tighten(fd, info, path.string(), tightened);
    }
    ::close(fd);
    if (!regular) {
        return refuse(path.string(), "is not a regular file");
    }
    for (const std::string_view suffix : CompanionSuffixes) {
        const std::string name = path.string() + std::string(suffix);
        struct stat companion {};
        // SQLite makes these files when it needs them, so a missing one is normal.
        if (::lstat(name.c_str(), &companion) != 0) {
            continue;
        }
        if (S_ISLNK(companion.st_mode)) {
            return refuse(name, "is a symbolic link, which is not followed");
        }
        const int companionFd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (companionFd >= 0) {
            Tighten(companionFd, companion, name, tightened);
            ::close(companionFd);
        }
    }
    return true;
}

} // namespace eng
