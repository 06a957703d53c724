#include "core/TraceText.h"

#include "characters/CharacterData.h"
#include "core/AchievementData.h"
#include "core/AdWatchedData.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace sightrun {

std::string TraceText(bool value)
{
    return value ? "true" : "false";
}
std::string TraceText(int value)
{
    return std::to_string(value);
}
std::string TraceText(float value)
{
    // The shortest text that reads back as the same float ("0.3", not "0.30000001192092896").
    return std::isfinite(value) ? fmt::format("{}", value) : "null";
}
std::string TraceText(std::string_view value)
{
    return nlohmann::json(value).dump();
}

std::string TraceText(const CharacterData* character)
{
    return character != nullptr ? TraceText(character->Id()) : "null";
}

std::string TraceText(const AchievementData* achievement)
{
    return achievement != nullptr ? TraceText(achievement->Id()) : "null";
}

std::string TraceText(const AdWatchedData& ad)
{
    const nlohmann::json fields = {
        {"AdType", static_cast<int>(ad.AdType)},
        {"Network", ad.Network},
        {"Placement", ad.Placement},
        {"Result", ad.Result},
    };
    return fields.dump();
}

std::string TraceText(const eng::Camera* camera)
{
    // A camera has no id; the name of its object tells which one it is.
    return camera != nullptr ? TraceText(camera->Owner().Name()) : "null";
}

std::string TraceText(const eng::Transform* transform)
{
    // Like a camera, a transform is told by the name of its object.
    return transform != nullptr ? TraceText(transform->Owner().Name()) : "null";
}

} // namespace sightrun
