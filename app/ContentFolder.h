#pragma once
// Where a run finds its content when the command line does not say: beside the executable, never
// in the working directory, so that a folder named "content" wherever the game is started from is
// not loaded by accident.

#include <filesystem>

namespace sightrun::app {

/// The content folder for the executable at `executable`: "content" beside it, else the installed
/// "../share/sightrun/content", else `built` (the content the build was made from, as in the build
/// tree). `built` when none of them is a directory, so that the error names where it looked last.
std::filesystem::path FindContentFolder(const std::filesystem::path& executable, const std::filesystem::path& built);

} // namespace sightrun::app
