#pragma once
// Readies the files of an SQLite store that is its owner's alone (the preference store, the event
// outbox) before SQLite opens them.

#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>

namespace eng {

/// Told of each file of the store that was open to other users: its name and its mode before and
/// after (owner bits only).
using TightenedFile = std::function<void(const std::string& name, mode_t before, mode_t after)>;

/// Creates the store at `path` when missing (owner only, so that the files SQLite derives from it
/// are too), and refuses it, or a `-wal` / `-shm` file beside it, when it is a symbolic link,
/// which would put the data wherever the link points, or not a regular file. Group and other
/// access is taken away from those files that have it (never adding any), each reported to
/// `tightened`. With `readOnlyAllowed`, a store that cannot be opened for writing is kept when it
/// can be read. False with `reason` set ("'<file>' <why>") when the store cannot be used.
bool ReadyPrivateStoreFiles(const std::filesystem::path& path, bool readOnlyAllowed, std::string& reason,
                            const TightenedFile& tightened);

} // namespace eng
