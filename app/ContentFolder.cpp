/*
 * Returns the first of two executable-relative folders that is a directory, else the caller's
 * fallback, unchecked.
 */
#include "app/ContentFolder.h"

#include <array>
#include <system_error>

namespace sightrun::app {

std::filesystem::path FindContentFolder(const std::filesystem::path& executable, const std::filesystem::path& built)
{
    const std::filesystem::path beside = executable.parent_path();
    const std::array<std::filesystem::path, 2> candidates = {beside / "content",
                                                             beside / ".." / "share" / "sightrun" / "content"};
    for (const std::filesystem::path& candidate : candidates) {
        // With an error code, a failed lookup counts as no directory instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_directory(candidate, ec)) {
            // Purely textual: "/opt/bin/../share" becomes "/opt/share", with symlinks left
            // unresolved.
            return candidate.lexically_normal();
        }
    }
    return built;
}

} // namespace sightrun::app
