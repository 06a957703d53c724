#pragma once
// Where content lives and the state shared by everything that loads it.
//
// Content paths are relative to the root and written with forward slashes ("assets/Main",
// "templates/Obstacles/Spinner", "scenes/Game.json"); the ".json" ending is optional. A path
// that is absolute or climbs out of the root ("..") is refused, so content can only name files
// inside the content folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Content {
public:
    /// The folder content paths start from; "content" (relative to the working directory) until
    /// set. The program's `--content DIR` option sets it before the first load.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    /// Content folders searched, in order, for a scene whose name is not a file under "scenes/"
    /// (the game keeps its levels in "scenes/levels"); none until set. The program sets its own
    /// before the first load.
    static void SetSceneFolders(std::vector<std::string> folders);
    static const std::vector<std::string>& SceneFolders();

    /// The canonical form of a content path: forward slashes, no ".json" ending, no "." parts.
    /// Nothing when the path is empty, absolute or leaves the root.
    static std::optional<std::string> Normalize(std::string_view path);
    /// The file a canonical content path names, under the root.
    static std::filesystem::path FileOf(std::string_view canonicalPath);

    /// Clears all of content's static state: the type registry back to its registered types,
    /// the asset database emptied, the root back to its default, no scene folders, no template
    /// being copied. Test
    /// fixtures call it before each case. (Layer names belong to `Layers`, reset on their own.)
    static void Reset();
};

} // namespace eng
