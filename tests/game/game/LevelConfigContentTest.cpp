#include "tests/game/game/FlowFixture.h"

#include "core/AchievementData.h"
#include "engine/data/Template.h"

#include <gtest/gtest.h>

namespace sightrun::test {
namespace {

using LevelConfigContentTest = FlowFixture;

// Other parts of the game read these fields by their authored names; a misspelt registration
// would show here as a loader error or a value left at its default.
TEST_F(LevelConfigContentTest, AuthoredFieldsLoadUnderTheirNames)
{
    const auto config = eng::AssetDatabase::Load<LevelConfig>("assets/levels/Level0");
    ASSERT_TRUE(config);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
    const auto marker = eng::AssetDatabase::LoadTemplate("templates/Marker");
    ASSERT_TRUE(marker);

    EXPECT_EQ(config->Id, "Level0");
    EXPECT_EQ(config->GroundColor, eng::Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(config->IsolineColor, eng::Color(0.1f, 0.1f, 0.1f, 1.0f));

    const FireworkParameters& fireworks = config->FireworkParameters;
    EXPECT_EQ(fireworks.Count, 4);
    EXPECT_FLOAT_EQ(fireworks.LaunchPeriod, 0.25f);
    EXPECT_EQ(fireworks.Object, marker);
    EXPECT_FLOAT_EQ(fireworks.PauseDurationBeforeLaunch, 0.3f);
    EXPECT_FLOAT_EQ(fireworks.DistanceToCharacter, 12.0f);

    const AttractionParameters& attraction = config->AttractionParameters;
    EXPECT_TRUE(attraction.Use);
    EXPECT_EQ(attraction.Object, marker);
    ASSERT_TRUE(attraction.AchievementData);
    EXPECT_EQ(attraction.AchievementData->Id(), "ach_level0");
    EXPECT_EQ(attraction.AchievementData->UnlockedSprite(), "Landmark0");
    EXPECT_EQ(attraction.AchievementData->LockedSprite(), "Locked");
    EXPECT_FLOAT_EQ(attraction.DistanceToObject, 55.0f);
    EXPECT_EQ(attraction.OffsetPos, eng::Vec3(0.0f, 4.0f, 0.0f));

    const SuitcaseParameters& suitcase = config->SuitcaseParameters;
    EXPECT_EQ(suitcase.Object, marker);
    EXPECT_FLOAT_EQ(suitcase.DistanceToObject, 20.0f);
    EXPECT_EQ(suitcase.OffsetPos, eng::Vec3(0.0f, 3.0f, 1.0f));
    EXPECT_EQ(suitcase.OffsetAngle, eng::Vec3(10.0f, 0.0f, 5.0f));

    EXPECT_EQ(config->FinishLineParameters.Object, marker);
    EXPECT_EQ(config->FinishLineParameters.OffsetPos, eng::Vec3(0.0f, 0.2f, 0.0f));

    EXPECT_EQ(config->FinishCameraParameters.Position, eng::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(config->FinishCameraParameters.Rotation, eng::Vec3(15.0f, 90.0f, 0.0f));
    EXPECT_EQ(config->FinishCameraParameters.Scale, eng::Vec3(1.0f, 1.0f, 1.0f));
}

// A level that authors only its scene name gets the finish area the game's design describes.
TEST_F(LevelConfigContentTest, UnauthoredParametersKeepTheirDefaults)
{
    const auto config = eng::AssetDatabase::Load<LevelConfig>("assets/levels/Level1");
    ASSERT_TRUE(config);
    EXPECT_TRUE(Errors.empty()) << Errors.front();

    EXPECT_FALSE(config->AttractionParameters.Use);
    EXPECT_FALSE(config->AttractionParameters.Object);
    EXPECT_FALSE(config->AttractionParameters.AchievementData);
    EXPECT_FLOAT_EQ(config->AttractionParameters.DistanceToObject, 60.0f);
    EXPECT_EQ(config->AttractionParameters.OffsetPos, eng::Vec3(0.0f, 3.5f, 0.0f));
    EXPECT_FLOAT_EQ(config->SuitcaseParameters.DistanceToObject, 25.0f);
    EXPECT_EQ(config->SuitcaseParameters.OffsetPos, eng::Vec3(0.0f, 3.5f, 0.0f));
    EXPECT_EQ(config->SuitcaseParameters.OffsetAngle, eng::Vec3(0.0f));
    EXPECT_EQ(config->FireworkParameters.Count, 6);
    EXPECT_FLOAT_EQ(config->FireworkParameters.LaunchPeriod, 0.5f);
    EXPECT_FLOAT_EQ(config->FireworkParameters.PauseDurationBeforeLaunch, 0.15f);
    EXPECT_FLOAT_EQ(config->FireworkParameters.DistanceToCharacter, 15.0f);
    EXPECT_EQ(config->FinishLineParameters.OffsetPos, eng::Vec3(0.0f, 0.1f, 0.0f));
    EXPECT_EQ(config->FinishCameraParameters.Position, eng::Vec3(0.0f));

    const auto list = ContentList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetLevelConfigFromList(1), config);
    EXPECT_FALSE(list->GetLevelConfigFromList(-1));
    EXPECT_FALSE(list->GetLevelConfigFromList(list->LevelCount()));
}

} // namespace
} // namespace sightrun::test
