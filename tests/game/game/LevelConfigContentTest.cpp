/*
 * Checks level configuration assets and the list that orders them by loading both through the
 * asset database and comparing the results with expected values. Two tests pair up: one reads a
 * config that sets its fields, the other a config that leaves them out, so their differing numbers
 * separate a field that was read from one left at its default. A parameterised test then damages
 * one entry of a copied shipped list, loads the list and starts the game on it. Loader problems
 * are gathered in the fixture's Errors, which the tests inspect beside the loaded data.
 */
#include "tests/game/game/FlowFixture.h"
#include "tests/game/game/ShippedContentCopy.h"

#include "core/AchievementData.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Template.h"
#include "game/GameValues.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sightrun::test {
namespace {

using LevelConfigContentTest = FlowFixture;

// Other parts of the game read these fields by their authored names; a misspelt registration
// would show here as a loader error or a value left at its default.
TEST_F(LevelConfigContentTest, AuthoredFieldsLoadUnderTheirNames)
{
    const auto config = eng::AssetDatabase::Load<LevelConfig>("assets/levels/Level0");
    ASSERT_TRUE(config);
    // The message operand is evaluated only when the check fails, so front() is not called on an
    // empty Errors.
    EXPECT_TRUE(Errors.empty()) << Errors.front();
    // Loaded by its path so that the Object fields below can be compared with it: equality shows
    // that a reference in the config resolved to this very template.
    const auto marker = eng::AssetDatabase::LoadTemplate("templates/Marker");
    ASSERT_TRUE(marker);

    EXPECT_EQ(config->Id, "Level0");
    EXPECT_EQ(config->GroundColor, eng::Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(config->IsolineColor, eng::Color(0.1f, 0.1f, 0.1f, 1.0f));

    // The four numbers here differ from the defaults checked in the next test (4 against 6, 0.25
    // against 0.5, 0.3 against 0.15, 12 against 15), so a field that was not read fails. Keep them
    // different when editing the asset.
    const FireworkParameters& fireworks = config->FireworkParameters;
    EXPECT_EQ(fireworks.Count, 4);
    EXPECT_FLOAT_EQ(fireworks.LaunchPeriod, 0.25f);
    EXPECT_EQ(fireworks.Object, marker);
    EXPECT_FLOAT_EQ(fireworks.PauseDurationBeforeLaunch, 0.3f);
    EXPECT_FLOAT_EQ(fireworks.DistanceToCharacter, 12.0f);

    const AttractionParameters& attraction = config->AttractionParameters;
    EXPECT_TRUE(attraction.Use);
    EXPECT_EQ(attraction.Object, marker);
    // Stops the test here when the reference is empty, since the next lines dereference it.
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

    // Without authored values the attraction is off and both of its references are empty, so code
    // using them has to test them first.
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
    // The list is indexed from zero, and entry 1 compares equal to the config loaded directly by
    // path.
    EXPECT_EQ(list->GetLevelConfigFromList(1), config);
    // An index outside the list, on either side, gives an empty result; LevelCount() is the first
    // index past the end.
    EXPECT_FALSE(list->GetLevelConfigFromList(-1));
    EXPECT_FALSE(list->GetLevelConfigFromList(list->LevelCount()));
}

// The level list keeps every entry it can load: one that cannot be loaded is left out with an
// error naming the list's file and the entry, and the other levels play in their order.
constexpr const char* ListFile = "assets/levels/MainConfig.json";

// One way to spoil a list entry. Name becomes the test's suffix, so it may hold only letters,
// digits and underscores; Asset is written into the list as the entry's reference.
struct BadEntry {
    const char* Name;
    const char* Asset;
};

// GoogleTest finds this operator through the parameter's namespace and prints the name in place of
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const BadEntry& entry)
{
    return out << entry.Name;
}

// Runs against a private copy of the shipped content. Content is a member, so it is already
// constructed when the constructor body passes its root to the engine.
class LevelListTest : public GameFixture, public ::testing::WithParamInterface<BadEntry> {
protected:
    LevelListTest() { eng::Content::SetRoot(Content.Root()); }

    /// The shipped list with its third entry replaced by `asset`.
    void BreakThirdEntry(const std::string& asset)
    {
        // Edits the shipped JSON in memory and writes it to the copy only. Call this before
        // loading the list, so that the load reads the changed file.
        nlohmann::json list = ShippedContentCopy::Shipped(ListFile);
        list["fields"]["LevelConfigs"][2]["asset"] = asset;
        Content.Replace(ListFile, list);
    }

    ShippedContentCopy Content;
};

TEST_P(LevelListTest, AnEntryThatCannotBeLoadedIsSkippedAndTheOthersPlay)
{
    BreakThirdEntry(GetParam().Asset);

    const auto list = eng::AssetDatabase::Load<MainConfig>("assets/levels/MainConfig");
    ASSERT_TRUE(list);
    std::vector<std::string> ids;
    for (int i = 0; i < list->LevelCount(); ++i) {
        ids.push_back(list->GetLevelConfigFromList(i)->Id);
    }
    // Builds the 23 ids left from 1 to 24 without 3, padding single digits: 9 gives "Level_09", 10
    // gives "Level_10". Comparing whole vectors checks the order too.
    std::vector<std::string> expected;
    for (int number = 1; number <= 24; ++number) {
        if (number != 3) {
            expected.push_back((number < 10 ? "Level_0" : "Level_") + std::to_string(number));
        }
    }
    EXPECT_EQ(ids, expected);
    ASSERT_FALSE(Errors.empty());
    // Only the last error is examined, so a cause reported before it does not disturb the test.
    const std::string& skipped = Errors.back();
    EXPECT_THAT(skipped, ::testing::HasSubstr(ListFile));
    // The index in the path counts from zero, so 2 is the third entry as it stands in the file,
    // not a position in the shortened list.
    EXPECT_THAT(skipped, ::testing::HasSubstr(": /fields/LevelConfigs/2: "));
    EXPECT_THAT(skipped, ::testing::HasSubstr(GetParam().Asset));
    EXPECT_EQ(list->LevelCount(), 23) << "read once";

    // The game plays on through the list without the entry.
    const std::size_t errors = Errors.size();
    std::vector<int> loaded;
    // Subscribed before the scene is built, so that a level announced during the build is recorded
    // as well.
    Keep(Hub::LevelLoaded.Subscribe([&](int level) { loaded.push_back(level); }));
    // Level 2 indexes the shortened list: 0 is Level_01, 1 is Level_02, and 2 is now Level_04, as
    // the last check expects.
    GameValues::SetCurrentLevel(2);
    ASSERT_TRUE(eng::SceneLoader::Build(*GameScene, "Game"));
    Step(10);
    EXPECT_EQ(Errors.size(), errors) << Errors.back();
    EXPECT_EQ(loaded, std::vector<int>{2});
    ASSERT_TRUE(GameManager::Instance);
    ASSERT_TRUE(GameManager::Instance->CurrentLevelConfig());
    EXPECT_EQ(GameManager::Instance->CurrentLevelConfig()->Id, "Level_04");
}

// The first reference leads to no file; the second leads to one that exists but holds the list
// itself, so its type is wrong. Both must end in the same skip.
INSTANTIATE_TEST_SUITE_P(Entries, LevelListTest,
                         ::testing::Values(BadEntry{"MissingFile", "assets/levels/configs/Level_Lost"},
                                           BadEntry{"NotALevelConfiguration", "assets/levels/MainConfig"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace sightrun::test
