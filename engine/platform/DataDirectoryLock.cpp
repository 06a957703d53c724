/*
 * Guards a data directory with flock on a file inside it. The lock belongs to the open descriptor,
 * which the returned object owns, so it lasts until that object closes it or the process ends. The
 * file stays on disk afterwards; its presence alone does not mean that the directory is in use.
 * The process id in it only serves the message shown to a second process.
 */
#include "engine/platform/DataDirectoryLock.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

/// The process id the holder wrote into the lock file, as text; empty when there is none.
std::string HolderOf(int fd)
{
    std::array<char, 32> buffer{};
    const ssize_t n = ::pread(fd, buffer.data(), buffer.size() - 1, 0);
    std::string holder;
    // Stops at the first character that is not a digit, so the newline after the id is dropped. A
    // failed read gives n = -1 and an empty file gives 0; both leave the text empty.
    for (ssize_t i = 0;
         i < n && buffer[static_cast<std::size_t>(i)] >= '0' && buffer[static_cast<std::size_t>(i)] <= '9'; ++i) {
        holder += buffer[static_cast<std::size_t>(i)];
    }
    return holder;
}

} // namespace

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::Acquire(const std::filesystem::path& directory,
                                                              std::string& error)
{
    const std::filesystem::path path = directory / LockFileName;
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor, which would hold
    // the lock after this process has closed its own.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = errno == ELOOP
                    ? fmt::format("The lock file '{}' is a symbolic link, which is not followed", path.string())
                    : fmt::format("Cannot open the lock file '{}': {}", path.string(), std::strerror(errno));
        return nullptr;
    }
    // LOCK_NB makes a taken lock fail at once with EWOULDBLOCK instead of waiting for the holder
    // to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because the calls below may overwrite errno.
        const int reason = errno;
        if (reason == EWOULDBLOCK) {
            const std::string holder = HolderOf(fd);
            error = fmt::format("The data directory '{}' is in use by another running process{}", directory.string(),
                                holder.empty() ? std::string() : fmt::format(" (process {})", holder));
        } else {
            error = fmt::format("Cannot lock the lock file '{}': {}", path.string(), std::strerror(reason));
        }
        ::close(fd);
        return nullptr;
    }
    // Ours now: the id tells a second process who holds it.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && (info.st_mode & 077) != 0) {
        ::fchmod(fd, info.st_mode & 0700);
    }
    const std::string id = fmt::format("{}\n", ::getpid());
    // Emptied before writing, or a shorter id would leave the tail of a longer one: 678 written
    // over 12345 would leave a stray 5 on a second line.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, id.data(), id.size(), 0) != static_cast<ssize_t>(id.size())) {
        // The lock holds without the id; only the message a second process gives is poorer.
        Log::Debug("Cannot write the process id into the lock file '{}': {}", path.string(), std::strerror(errno));
    }
    return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(fd));
}

DataDirectoryLock::~DataDirectoryLock()
{
    ::close(_fd);
}

} // namespace eng
