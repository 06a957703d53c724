#pragma once
// The preference store of real runs: one SQLite file in the data directory, a table
// `prefs(key, value)`, written in WAL mode with one transaction per save.

#include "engine/platform/PreferenceStore.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

/// The store's file name inside the data directory.
inline constexpr std::string_view PreferenceFileName = "prefs.sqlite3";

/// Opens the store at `path`, creating the file (readable by its owner only) and its table when
/// missing, and reads what it holds. Returns null with `error` set when the file cannot be
/// opened or is not a preference store; such a file is left as it is.
std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::filesystem::path& path, std::string& error);

} // namespace eng
