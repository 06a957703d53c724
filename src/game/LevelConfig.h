#pragma once
// One level's configuration: the name of its scene, its ground colours and how its finish area is
// built (landmark, suitcase, fireworks, finish line) and viewed (the finish camera's pose). The
// defaults below are those of a newly created record; the shipped levels set their own values.

#include "engine/data/Asset.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>

namespace eng {
class AutoRegister;
class Template;
} // namespace eng

namespace sightrun {

class AchievementData;

/// The landmark at the end of the road and the achievement it unlocks.
struct AttractionParameters {
    /// The level has a landmark and counts for the achievements list.
    bool Use = false;
    /// The landmark to place; null when none.
    std::shared_ptr<eng::Template> Object;
    /// Unlocked when this level is finished; null when the level has none.
    std::shared_ptr<sightrun::AchievementData> AchievementData;
    /// Distance beyond the attraction point, on the line from the finish point through it.
    float DistanceToObject = 60.0f;
    /// Added to the landmark's position.
    eng::Vec3 OffsetPos{0.0f, 3.5f, 0.0f};
};

/// The suitcase that opens at the finish.
struct SuitcaseParameters {
    std::shared_ptr<eng::Template> Object;
    /// Distance beyond the attraction point, on the same line as the landmark.
    float DistanceToObject = 25.0f;
    eng::Vec3 OffsetPos{0.0f, 3.5f, 0.0f};
    /// Euler angles in degrees added to the suitcase's heading.
    eng::Vec3 OffsetAngle{0.0f, 0.0f, 0.0f};
};

/// The fireworks launched in pairs beside the runner after the finish line.
struct FireworkParameters {
    /// Number of fireworks; meant to be even, as they go off in pairs.
    std::int32_t Count = 6;
    /// Real-time seconds between two pairs.
    float LaunchPeriod = 0.5f;
    /// One firework.
    std::shared_ptr<eng::Template> Object;
    /// Real-time seconds from passing the finish to the first pair.
    float PauseDurationBeforeLaunch = 0.15f;
    /// Sideways distance from the runner of each firework of a pair.
    float DistanceToCharacter = 15.0f;
};

/// The finish line object.
struct FinishLineParameters {
    std::shared_ptr<eng::Template> Object;
    /// Added to the finish point's position.
    eng::Vec3 OffsetPos{0.0f, 0.1f, 0.0f};
};

/// The camera's fixed pose after the finish, in world space.
struct FinishCameraParameters {
    eng::Vec3 Position{0.0f};
    /// Euler angles in degrees.
    eng::Vec3 Rotation{0.0f};
    eng::Vec3 Scale{0.0f};
};

class LevelConfig : public eng::Asset {
public:
    /// Name of the level's scene (scenes/levels/<Id>.json); kept equal to the asset's own name.
    std::string Id;
    /// Applied to the level's ground.
    eng::Color GroundColor{0.0f};
    /// Applied to the ground's contour lines.
    eng::Color IsolineColor{0.0f};
    sightrun::FireworkParameters FireworkParameters;
    sightrun::AttractionParameters AttractionParameters;
    sightrun::SuitcaseParameters SuitcaseParameters;
    sightrun::FinishLineParameters FinishLineParameters;
    sightrun::FinishCameraParameters FinishCameraParameters;

    /// Also registers the parameter records and the achievement asset that levels name.
    static const eng::AutoRegister Registration;
};

} // namespace sightrun
