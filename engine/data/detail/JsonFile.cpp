#include "engine/data/detail/JsonFile.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace eng::detail {

std::string DisplayName(const std::filesystem::path& file)
{
    return file.generic_string();
}

bool ReadJsonFile(const std::filesystem::path& file, Json& out, std::string& error)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = fmt::format("{}: file not found", DisplayName(file));
        return false;
    }
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    if (!stream) {
        error = fmt::format("{}: file cannot be read", DisplayName(file));
        return false;
    }
    try {
        out = Json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::exception& e) {
        // Syntax errors and numbers beyond a double's range (1e400) both end up here. The
        // library's message starts with its own error code in brackets; the rest says where.
        std::string_view message = e.what();
        if (const std::size_t end = message.find("] "); message.starts_with("[") && end != std::string_view::npos) {
            message.remove_prefix(end + 2);
        }
        error = fmt::format("{}: invalid JSON: {}", DisplayName(file), message);
        return false;
    }
    return true;
}

} // namespace eng::detail
