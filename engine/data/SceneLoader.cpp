/*
 * Finds the file for a scene name, reads it into a plan and has the tree builder create the
 * objects. Each stage of Build returns false before the scene is touched, so a refused document
 * leaves the scene as it was.
 */
#include "engine/data/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Content.h"
#include "engine/data/detail/JsonFile.h"
#include "engine/data/detail/PlanReader.h"
#include "engine/data/detail/TreeBuilder.h"

#include <fmt/format.h>

#include <system_error>

namespace eng {

namespace {

bool SceneFileExists(const std::string& canonicalPath)
{
    // With an error code, a failed query counts as "no such file" instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(Content::FileOf(canonicalPath), ec);
}

} // namespace

std::optional<std::string> SceneLoader::FindFile(std::string_view name)
{
    const std::optional<std::string> direct = Content::Normalize("scenes/" + std::string(name));
    // An empty name needs its own test, since "scenes/" normalizes to the valid path "scenes".
    if (!direct || name.empty()) {
        return std::nullopt;
    }
    if (SceneFileExists(*direct)) {
        return direct;
    }
    for (const std::string& folder : Content::SceneFolders()) {
        const std::optional<std::string> inFolder = Content::Normalize(folder + "/" + std::string(name));
        if (inFolder && SceneFileExists(*inFolder)) {
            return inFolder;
        }
    }
    // The missing path is still returned, so that Build can name the expected file in its error.
    return direct;
}

bool SceneLoader::Build(Scene& scene, std::string_view name)
{
    const std::optional<std::string> path = FindFile(name);
    if (!path) {
        Log::Error("Scene \"{}\" is not a name inside the content folder; not loaded", name);
        return false;
    }
    if (!SceneFileExists(*path)) {
        // With the folders "a" and "b" this grows to " (nor under a/, b/", and the closing bracket
        // is added in the log call.
        std::string elsewhere;
        for (const std::string& folder : Content::SceneFolders()) {
            elsewhere += fmt::format("{}{}/", elsewhere.empty() ? " (nor under " : ", ", folder);
        }
        Log::Error("{}: file not found{}; scene \"{}\" not loaded", detail::DisplayName(Content::FileOf(*path)),
                   elsewhere.empty() ? "" : elsewhere + ")", name);
        return false;
    }
    detail::Json document;
    std::string error;
    if (!detail::ReadJsonFile(Content::FileOf(*path), document, error)) {
        Log::Error("{} (scene \"{}\" not loaded)", error, name);
        return false;
    }
    detail::ReadContext context(detail::DisplayName(Content::FileOf(*path)), /*inAsset=*/false);
    std::vector<detail::ObjectPlan> roots;
    if (!PlanReader(context).ReadScene(document, roots)) {
        return false;
    }
    TreeBuilder::BuildScene(scene, roots);
    return true;
}

} // namespace eng
