#include "engine/data/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Content.h"
#include "engine/data/detail/JsonFile.h"
#include "engine/data/detail/PlanReader.h"
#include "engine/data/detail/TreeBuilder.h"

#include <system_error>

namespace eng {

std::optional<std::string> SceneLoader::FindFile(std::string_view name)
{
    const std::optional<std::string> direct = Content::Normalize("scenes/" + std::string(name));
    if (!direct || name.empty()) {
        return std::nullopt;
    }
    std::error_code ec;
    if (std::filesystem::is_regular_file(Content::FileOf(*direct), ec)) {
        return direct;
    }
    return Content::Normalize("scenes/levels/" + std::string(name));
}

bool SceneLoader::Build(Scene& scene, std::string_view name)
{
    const std::optional<std::string> path = FindFile(name);
    if (!path) {
        Log::Error("Scene \"{}\" is not a name inside the content folder; not loaded", name);
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(Content::FileOf(*path), ec)) {
        Log::Error("{}: file not found (nor under scenes/levels/); scene \"{}\" not loaded",
                   detail::DisplayName(Content::FileOf("scenes/" + std::string(name))), name);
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
