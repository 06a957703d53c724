#pragma once
// Reading one content file as JSON. Internal to engine/data.

#include "engine/data/detail/Plan.h"

#include <filesystem>
#include <string>

namespace eng::detail {

/// The file's name as error lines show it.
std::string DisplayName(const std::filesystem::path& file);
/// Parses the file into `out` (comments allowed). False with `error` set ("<file>: file not
/// found", "<file>: invalid JSON: ...") when it cannot be used.
bool ReadJsonFile(const std::filesystem::path& file, Json& out, std::string& error);

} // namespace eng::detail
