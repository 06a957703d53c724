/*
 * Works out where the program's files belong and gets that directory ready. The default path comes
 * from the environment alone and touches no disk; creating the path and narrowing its access are
 * separate steps that take the path as a parameter. Creation reports failure to its caller, while
 * narrowing access only writes to the log.
 */
#include "engine/platform/DataDirectory.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cstdlib>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace eng {

std::optional<std::filesystem::path> DefaultDataDirectory(std::string_view appName)
{
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // An empty value fails this test too, since an empty path is not absolute.
    if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
        return std::filesystem::path(dataHome) / appName;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / appName;
    }
    return std::nullopt;
}

bool CreateDataDirectory(const std::filesystem::path& directory, std::string& error)
{
    std::error_code ec;
    if (std::filesystem::is_directory(directory, ec)) {
        return true;
    }
    // Parents first, so that each directory made here can be given owner-only access.
    std::filesystem::path built;
    // Rebuilds the path one component at a time: for /home/u/.local/share, `built` is /, then
    // /home, then /home/u and so on. Directories that already exist are skipped, so their
    // permissions stay as they are.
    for (const std::filesystem::path& part : directory) {
        built /= part;
        if (std::filesystem::is_directory(built, ec)) {
            continue;
        }
        if (std::filesystem::create_directory(built, ec)) {
            std::filesystem::permissions(built, std::filesystem::perms::owner_all, ec);
        } else if (ec) {
            break;
        }
    }
    // The directory itself decides the result, not the loop, so one that another process made in
    // the meantime counts as success.
    if (!std::filesystem::is_directory(directory, ec)) {
        error = fmt::format("Cannot create the data directory '{}': {}", directory.string(),
                            ec ? ec.message() : "a file of that name is in the way");
        return false;
    }
    return true;
}

void TightenDataDirectory(const std::filesystem::path& directory)
{
    struct stat info {};
    if (::stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || (info.st_mode & 077) == 0) {
        return;
    }
    // The sticky bit marks a directory shared on purpose, so even its owner leaves it open.
    if (info.st_uid != ::geteuid() || (info.st_mode & S_ISVTX) != 0) {
        Log::Warning("The data directory '{}' is open to other users (mode {:o}) and not yours alone to close; "
                     "the preference store in it is still private",
                     directory.string(), info.st_mode & 07777);
        return;
    }
    // Keeps the owner's bits as they were instead of forcing 0700: 0750 becomes 0700, but 0550
    // becomes 0500.
    const mode_t tightened = info.st_mode & 0700;
    if (::chmod(directory.c_str(), tightened) == 0) {
        Log::Warning("The data directory '{}' was open to other users (mode {:o}); it is now {:o}", directory.string(),
                     info.st_mode & 0777, tightened);
    }
}

} // namespace eng
