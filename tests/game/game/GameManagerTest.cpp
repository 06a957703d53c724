/*
 * Drives a GameManager through static signals and checks the level scene it loads, the
 * configuration it holds and what the player record gains. A request picks the configuration and
 * starts unloading the old scene at once; the new scene appears, and its level number is
 * announced, in the next Step. Checks of the current configuration may therefore follow a request
 * directly, while checks of the new scene and of Loaded need a step first. The level number lives
 * in GameValues, so it has to be right there before a level is requested.
 */
#include "tests/game/game/FlowFixture.h"

#include "core/AchievementData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "game/GameValues.h"
#include "player/PlayerController.h"
#include "settings/Settings.h"
#include "settings/SettingsConst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace sightrun::test {
namespace {

using State = PlayerController::State;

class GameManagerTest : public FlowFixture {
protected:
    // Fires the static signal itself, so the manager hears a state change without a runner in the
    // scene.
    static void Reach(State state) { PlayerController::StateChanged.Fire(state); }

    // Installs settings holding a single entry, the reward. The entry has to be in place before
    // PushLocalDefaults hands the defaults on.
    static void PayPerLevel(int coins)
    {
        auto settings = std::make_shared<GameSettings>();
        LocalSettingsData entry;
        entry.Id = std::string(SettingsConst::CoinsPerLevelCompletion);
        entry.SettingType = SettingType::Int;
        entry.UseRemoteSettings = false;
        entry.IntValue = coins;
        settings->SetLocalProperties({entry});
        settings->PushLocalDefaults();
        Settings::GameSettings = settings;
    }

    // The number goes first, because the manager reads it while handling the request. The scene
    // follows in the next Step.
    static void PlayNext(int level)
    {
        GameValues::SetCurrentLevel(level);
        Hub::LoadNextLevel.Fire();
    }
};

// The main scene as authored: the manager comes from content with its list, launches the first
// level at creation and announces it once its scene has loaded.
TEST_F(GameManagerTest, FreshPlayerPlaysTheFirstLevelAndAnnouncesLevelZero)
{
    ASSERT_TRUE(eng::SceneLoader::Build(*GameScene, "Main"));
    ASSERT_TRUE(GameManager::Instance);
    ASSERT_TRUE(GameManager::Instance->MainConfig());
    EXPECT_EQ(GameManager::Instance->MainConfig()->LevelCount(), 8);
    ASSERT_TRUE(GameManager::Instance->CurrentLevelConfig());
    EXPECT_EQ(GameManager::Instance->CurrentLevelConfig()->Id, "Level0");
    EXPECT_EQ(eng::Time::TargetFrameRate(), 30);
    EXPECT_TRUE(Loaded.empty()) << "announced before the scene exists";

    Step();
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Level0"});
    EXPECT_EQ(Loaded, std::vector<int>{0});
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

// Level numbers inside the list play it in order; every later number plays a configuration from
// indices 5 to 18 of 20, both ends reachable, and is announced with the player's own number.
TEST_F(GameManagerTest, LevelsPlayTheListInOrderThenDrawFromFiveToTheSecondLast)
{
    // Twenty entries share eight scenes, so entries 2, 10 and 18 all load "Level2"; CurrentIndex
    // compares the configuration objects and still tells them apart.
    const std::shared_ptr<MainConfig> list = ListOf(20);
    GameManager& manager = CreateManager(list);
    Step();

    int lowest = 20;
    int highest = -1;
    // Levels 20 to 219 make 200 draws from 14 indices. With even draws, a given index is missed
    // with a chance of (13/14)^200, under one in a million, and the fixture's fixed seed makes
    // each run repeat.
    for (int level = 0; level < 220; ++level) {
        PlayNext(level);
        Step();
        const int index = CurrentIndex(manager, *list);
        if (level < 20) {
            EXPECT_EQ(index, level) << "level " << level;
        } else {
            EXPECT_GE(index, 5) << "level " << level;
            EXPECT_LE(index, 18) << "level " << level;
            lowest = std::min(lowest, index);
            highest = std::max(highest, index);
        }
        ASSERT_EQ(Loaded.back(), level);
        ASSERT_EQ(LevelScenes().size(), 1u) << "level " << level;
        EXPECT_EQ(LevelScenes().front(), list->LevelConfigs[static_cast<std::size_t>(index)]->Id);
    }
    EXPECT_EQ(lowest, 5);
    EXPECT_EQ(highest, 18);
    // One announcement for the level launched at creation and one for each of the 220 requests.
    EXPECT_EQ(Loaded.size(), 221u);
}

TEST_F(GameManagerTest, LoadNextLevelUnloadsTheSceneBeforeLoadingTheNext)
{
    CreateManager(ContentList());
    Step();
    eng::Scene* first = World().FindScene("Level0");
    ASSERT_NE(first, nullptr);
    // A Ref turns false once its object is destroyed, so it can still be asked after the scene is
    // gone; the plain scene pointer cannot be used then.
    eng::Ref<eng::SceneObject> road = first->Find("Road0");
    ASSERT_TRUE(road);

    PlayNext(1);
    EXPECT_TRUE(LevelScenes().empty()) << "the old scene starts unloading at once";
    EXPECT_FALSE(road->ActiveInHierarchy());
    Step();
    EXPECT_FALSE(road);
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Level1"});
    EXPECT_EQ(Loaded, (std::vector<int>{0, 1}));

    // Two requests in one frame (the debug panel's level change) still leave one level scene.
    Hub::LoadNextLevel.Fire();
    // The level number is still 1, so Level1 is loaded anew, and the two requests together add a
    // single announcement.
    Hub::LoadNextLevel.Fire();
    Step();
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Level1"});
    EXPECT_EQ(Loaded, (std::vector<int>{0, 1, 1}));
}

TEST_F(GameManagerTest, RestartKeepsTheLoadedSceneAndAnnouncesNothing)
{
    GameManager& manager = CreateManager(ContentList());
    Step();
    const std::shared_ptr<LevelConfig> config = manager.CurrentLevelConfig();
    // A reloaded scene would carry the same name, so the check needs the road object from before
    // the restart: it survives only if the scene was left alone.
    eng::Ref<eng::SceneObject> road = World().FindScene("Level0")->Find("Road0");

    Reach(State::Fail);
    Hub::Restart.Fire();
    Step(3);
    ASSERT_TRUE(road);
    EXPECT_TRUE(road->ActiveInHierarchy());
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Level0"});
    EXPECT_EQ(manager.CurrentLevelConfig(), config);
    EXPECT_EQ(Loaded, std::vector<int>{0});
}

// The reward belongs to passing the finish: paid once, with the level raised at that moment, so
// leaving before the complete screen closes keeps both.
TEST_F(GameManagerTest, FinishPaysTheLevelCoinsOnceAndRaisesTheLevel)
{
    PayPerLevel(50);
    GameValues::SetCoins(10);
    std::vector<int> balances;
    Keep(Hub::CoinsValueChanged.Subscribe([&](int coins) { balances.push_back(coins); }));
    CreateManager(ContentList());
    Step();

    for (State state : {State::Start, State::Launch, State::Destroy, State::Fail, State::Continue}) {
        Reach(state);
    }
    EXPECT_TRUE(balances.empty());
    EXPECT_EQ(GameValues::CurrentLevel(), 0);

    // 10 + 50 = 60 is announced once for the three states. Finish is the one that pays; the two
    // after it must not pay again.
    for (State state : {State::Finish, State::Attraction, State::Complete}) {
        Reach(state);
    }
    EXPECT_EQ(balances, std::vector<int>{60});
    EXPECT_EQ(GameValues::Coins(), 60);
    EXPECT_EQ(GameValues::CurrentLevel(), 1);
    EXPECT_EQ(LevelScenes(), std::vector<std::string>{"Level0"}) << "the next level waits for LoadNextLevel";
}

// No settings are installed here, so the reward cannot be looked up. That costs one logged error
// and the coins, but not the level.
TEST_F(GameManagerTest, FinishWithoutGameSettingsStillRaisesTheLevel)
{
    GameValues::SetCoins(10);
    CreateManager(ContentList());
    Reach(State::Finish);
    EXPECT_EQ(GameValues::Coins(), 10);
    EXPECT_EQ(GameValues::CurrentLevel(), 1);
    EXPECT_EQ(Errors.size(), 1u);
}

TEST_F(GameManagerTest, CoinsStopAtTheLargestBalance)
{
    PayPerLevel(50);
    // Adding 50 to this balance would pass the int maximum by 30, and signed overflow is
    // undefined, so the sum has to be limited before it is stored.
    GameValues::SetCoins(std::numeric_limits<int>::max() - 20);
    CreateManager(ContentList());
    Reach(State::Finish);
    EXPECT_EQ(GameValues::Coins(), std::numeric_limits<int>::max());
}

// The last configuration of the list still unlocks its achievement; one drawn at random after
// the list never does, although the drawn configurations (5 and 6) carry achievements.
TEST_F(GameManagerTest, AchievementsUnlockUpToTheLastListedLevelOnly)
{
    std::vector<std::string> announced;
    Keep(Hub::AchievementUnlocked.Subscribe([&](const AchievementData* a) { announced.push_back(a->Id()); }));
    GameManager& manager = CreateManager(ContentList());
    Reach(State::Finish);
    EXPECT_EQ(announced, std::vector<std::string>{"ach_level0"});

    PlayNext(7);
    Reach(State::Finish);
    EXPECT_EQ(GameValues::CurrentLevel(), 8);
    EXPECT_EQ(announced, (std::vector<std::string>{"ach_level0", "ach_level7"}));

    // Finishing level 7 raised the number to 8, the first one past the list, and each finish here
    // raises it further, up to 14, without it being set. With eight entries the draw covers only
    // indices 5 and 6.
    for (int round = 0; round < 6; ++round) {
        Hub::LoadNextLevel.Fire();
        const int index = CurrentIndex(manager, *manager.MainConfig());
        ASSERT_TRUE(index == 5 || index == 6) << index;
        // Without an achievement in the drawn configuration, the unchanged list below would prove
        // nothing.
        ASSERT_TRUE(manager.CurrentLevelConfig()->AttractionParameters.AchievementData);
        Reach(State::Finish);
        Step();
    }
    EXPECT_EQ(announced, (std::vector<std::string>{"ach_level0", "ach_level7"}));
    EXPECT_EQ(GameValues::UnlockedAchievements(), (std::vector<std::string>{"ach_level0", "ach_level7"}));
}

TEST_F(GameManagerTest, ASceneNamedGameNeverAnnouncesALevel)
{
    CreateManager(ContentList());
    Step();
    World().LoadSceneAdditive("Game");
    Step();
    ASSERT_EQ(World().SceneCount(), 3u) << "the second \"Game\" scene did load";
    EXPECT_EQ(Loaded, std::vector<int>{0});
}

TEST_F(GameManagerTest, EnableLogSwitchesTheEngineLogAtCreation)
{
    for (bool enableLog : {false, true}) {
        // Starts from the opposite state, so the check cannot pass just because nothing was
        // switched.
        eng::Log::SetEnabled(!enableLog);
        CreateManager(ContentList(), enableLog);
        EXPECT_EQ(eng::Log::Enabled(), enableLog);
    }
}

TEST_F(GameManagerTest, ADestroyedManagerNoLongerReacts)
{
    PayPerLevel(50);
    GameManager& manager = CreateManager(ContentList());
    Step();
    eng::Destroy(manager.Owner());
    Step();
    ASSERT_FALSE(GameManager::Instance);

    Reach(State::Finish);
    Hub::LoadNextLevel.Fire();
    // Loads a level scene without a request to the manager, the other way an announcement could
    // arise.
    World().LoadSceneAdditive("Level3");
    Step();
    EXPECT_EQ(GameValues::Coins(), 0);
    EXPECT_EQ(GameValues::CurrentLevel(), 0);
    EXPECT_EQ(Loaded, std::vector<int>{0});
}

// Content the design does not expect: a list too short for the draw after its end, a level
// number below zero, no list at all. Play goes on or nothing happens; nothing reads outside the
// list.
TEST_F(GameManagerTest, ShortListsNegativeLevelsAndMissingListsStayInsideTheList)
{
    const std::shared_ptr<MainConfig> shortList = ListOf(3);
    GameManager& manager = CreateManager(shortList);
    // With three entries the usual range would run from 5 down to 1 and is empty, so the choice
    // has to fall back to the list's own indices, 0 to 2.
    for (int level : {3, 4, 10, 11, 12, 13, 14, 15}) {
        PlayNext(level);
        const int index = CurrentIndex(manager, *shortList);
        EXPECT_GE(index, 0) << "level " << level;
        EXPECT_LE(index, 2) << "level " << level;
        Step();
        EXPECT_EQ(Loaded.back(), level);
    }

    // A number below zero plays the first entry, while the announcement still carries the player's
    // own -3.
    PlayNext(-3);
    EXPECT_EQ(CurrentIndex(manager, *shortList), 0);
    Step();
    EXPECT_EQ(Loaded.back(), -3);

    manager.SetMainConfig(std::make_shared<MainConfig>());
    PlayNext(0);
    Reach(State::Finish);
    EXPECT_FALSE(manager.CurrentLevelConfig());

    manager.SetMainConfig(nullptr);
    // Counted only now, as the steps above may have logged errors of their own; the two calls
    // after it add exactly one between them.
    const std::size_t errors = Errors.size();
    PlayNext(1);
    manager.AllocateAchievement();
    ASSERT_EQ(Errors.size(), errors + 1);
    EXPECT_NE(Errors.back().find("mainConfig not assigned"), std::string::npos) << Errors.back();
}

} // namespace
} // namespace sightrun::test
