/*
 * Holds the content root and the scene folders, and converts between written paths, canonical
 * paths and files. Normalize works on the text alone and does not look at the disk; its result is
 * what FileOf expects and what the asset database uses as its key.
 */
#include "engine/data/Content.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/detail/TreeBuilder.h"

#include <utility>

namespace eng {
namespace {

struct ContentState {
    std::filesystem::path root = "content";
    std::vector<std::string> sceneFolders;
};

ContentState& ContentStateInstance()
{
    static ContentState state;
    return state;
}

} // namespace

void Content::SetRoot(std::filesystem::path root)
{
    ContentStateInstance().root = std::move(root);
}

const std::filesystem::path& Content::Root()
{
    return ContentStateInstance().root;
}

void Content::SetSceneFolders(std::vector<std::string> folders)
{
    ContentStateInstance().sceneFolders = std::move(folders);
}

const std::vector<std::string>& Content::SceneFolders()
{
    return ContentStateInstance().sceneFolders;
}

std::optional<std::string> Content::Normalize(std::string_view path)
{
    // A colon is refused because it could start a Windows drive prefix such as "C:".
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string result;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Dropping these parts gives one spelling per file: "assets//./Main.json" ends up as
        // "assets/Main".
        if (part.empty() || part == ".") {
            continue;
        }
        // Refused even where the path would stay inside the root, as in "assets/../scenes".
        if (part == "..") {
            return std::nullopt;
        }
        if (!result.empty()) {
            result += '/';
        }
        result += part;
    }
    constexpr std::string_view Ending = ".json";
    if (result.size() > Ending.size() && result.ends_with(Ending)) {
        result.resize(result.size() - Ending.size());
    }
    if (result.empty()) {
        return std::nullopt;
    }
    return result;
}

std::filesystem::path Content::FileOf(std::string_view canonicalPath)
{
    // The ending is appended rather than set with replace_extension, which would turn "Level.1"
    // into "Level.json".
    return Root() / (std::string(canonicalPath) + ".json");
}

void Content::Reset()
{
    // The database first: cached templates point into the registry.
    AssetDatabase::Clear();
    TypeRegistry::Reset();
    TreeBuilder::ResetInstantiating();
    ContentStateInstance() = ContentState{};
}

} // namespace eng
