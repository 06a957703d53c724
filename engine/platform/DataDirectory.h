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

/// Takes group and other access away from an existing data directory that has it (0755 becomes
/// 0700), saying so in the log. A directory of another user or a shared one (sticky, as /tmp is)
/// is left as it is, with a warning: its access is not the game's to change.
void TightenDataDirectory(const std::filesystem::path& directory);

} // namespace eng
