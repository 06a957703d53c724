#pragma once
// The preference store of real runs: one SQLite file in the data directory, a table
// `prefs(key, value)`, written in WAL mode with one transaction per save. After opening, its
// connection belongs to a writer thread of its own, which does every write.

#include "engine/platform/PreferenceStore.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

/// The store's file name inside the data directory.
inline constexpr std::string_view PreferenceFileName = "prefs.sqlite3";

/// Opens the store at `path`, creating the file (readable by its owner only) and its table when
/// missing, and reads what it holds. Its files lose any access of other users they had; a file
/// that cannot be written is read, and its saves fail. Returns null with `error` set when the
/// file cannot be opened, is not a preference store, or it or a file SQLite keeps beside it is a
/// symbolic link; such a file is left as it is.
std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::filesystem::path& path, std::string& error);

} // namespace eng
