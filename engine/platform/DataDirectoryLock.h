#pragma once
// One running program per data directory: an exclusive lock on a file in it, held for as long as
// the program keeps the lock object. Two programs on one directory would each save their own
// progress over the other's; the second one finds the lock taken and stops before it opens
// anything.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

/// The lock file's name inside the data directory.
inline constexpr std::string_view LockFileName = "instance.lock";

class DataDirectoryLock {
public:
    /// Takes the lock of `directory` (creating the lock file, owner only, when missing) and writes
    /// this process's id into it. Null with `error` set when another process holds the lock (named
    /// by its id when it wrote one), or the lock file is a symbolic link or cannot be opened; the
    /// file is then left as it is.
    static std::unique_ptr<DataDirectoryLock> Acquire(const std::filesystem::path& directory, std::string& error);
    /// Gives the lock up.
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

private:
    explicit DataDirectoryLock(int fd) : _fd(fd) {}

    int _fd;
};

} // namespace eng
