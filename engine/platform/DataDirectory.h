#pragma once
// Where a program keeps its files on this machine: the preference store and logs.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// The user's data directory for `appName`: `$XDG_DATA_HOME/<appName>` when that variable holds
/// an absolute path, else `$HOME/.local/share/<appName>`; nothing when neither is known.
std::optional<std::filesystem::path> DefaultDataDirectory(std::string_view appName);

/// Creates `directory` and its missing parents (new ones private to the user); true when it
/// exists as a directory afterwards, else false with `error` set.
bool CreateDataDirectory(const std::filesystem::path& directory, std::string& error);

} // namespace eng
