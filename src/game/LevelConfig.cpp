/*
 * Registers the level configuration, its nested parameter records and the achievement asset with
 * the type registry, tying each field name to the member it fills. The nested records come first,
 * then LevelConfig, which refers to them by member.
 */
#include "game/LevelConfig.h"

#include "core/AchievementData.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"

namespace sightrun {

const eng::AutoRegister LevelConfig::Registration([] {
    // The `sightrun::` prefix is needed: this initializer is looked up in the scope of
    // LevelConfig, where the plain name AttractionParameters means the data member and not the
    // type.
    eng::Register<sightrun::AttractionParameters>("AttractionParameters")
        .Field("Use", &sightrun::AttractionParameters::Use)
        .Field("Object", &sightrun::AttractionParameters::Object)
        .Field("AchievementData", &sightrun::AttractionParameters::AchievementData)
        .Field("DistanceToObject", &sightrun::AttractionParameters::DistanceToObject)
        .Field("OffsetPos", &sightrun::AttractionParameters::OffsetPos);
    eng::Register<sightrun::SuitcaseParameters>("SuitcaseParameters")
        .Field("Object", &sightrun::SuitcaseParameters::Object)
        .Field("DistanceToObject", &sightrun::SuitcaseParameters::DistanceToObject)
        .Field("OffsetPos", &sightrun::SuitcaseParameters::OffsetPos)
        .Field("OffsetAngle", &sightrun::SuitcaseParameters::OffsetAngle);
    eng::Register<sightrun::FireworkParameters>("FireworkParameters")
        .Field("Count", &sightrun::FireworkParameters::Count, {0, 200})
        .Field("LaunchPeriod", &sightrun::FireworkParameters::LaunchPeriod)
        .Field("Object", &sightrun::FireworkParameters::Object)
        .Field("PauseDurationBeforeLaunch", &sightrun::FireworkParameters::PauseDurationBeforeLaunch)
        .Field("DistanceToCharacter", &sightrun::FireworkParameters::DistanceToCharacter);
    eng::Register<sightrun::FinishLineParameters>("FinishLineParameters")
        .Field("Object", &sightrun::FinishLineParameters::Object)
        .Field("OffsetPos", &sightrun::FinishLineParameters::OffsetPos);
    // These three keys start in lower case, unlike those of the other records, although the
    // members do not. A key has to match the content's spelling, so it cannot be derived from the
    // member's name.
    eng::Register<sightrun::FinishCameraParameters>("FinishCameraParameters")
        .Field("position", &sightrun::FinishCameraParameters::Position)
        .Field("rotation", &sightrun::FinishCameraParameters::Rotation)
        .Field("scale", &sightrun::FinishCameraParameters::Scale);
    eng::Register<LevelConfig>("LevelConfig")
        .Field("Id", &LevelConfig::Id)
        .Field("GroundColor", &LevelConfig::GroundColor)
        .Field("IsolineColor", &LevelConfig::IsolineColor)
        .Field("FireworkParameters", &LevelConfig::FireworkParameters)
        .Field("AttractionParameters", &LevelConfig::AttractionParameters)
        .Field("SuitcaseParameters", &LevelConfig::SuitcaseParameters)
        .Field("FinishLineParameters", &LevelConfig::FinishLineParameters)
        .Field("finishCameraParameters", &LevelConfig::FinishCameraParameters);
    // AchievementData declares its own fields through DeclareFields, so a new field there needs no
    // change here.
    sightrun::AchievementData::DeclareFields(eng::Register<sightrun::AchievementData>("AchievementData"));
});

} // namespace sightrun
