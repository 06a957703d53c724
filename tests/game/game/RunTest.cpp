// Whole levels of the shipped content, from the first touch to a failure, a continue, a restart,
// god mode and the finish.

#include "tests/game/game/RunFixture.h"

#include "core/AchievementData.h"
#include "engine/fx/ParticleSystem.h"
#include "game/GameValues.h"
#include "game/LevelConfig.h"
#include "game/MainConfig.h"
#include "game/level/LevelManager.h"
#include "gameplay/finish/Firework.h"
#include "gameplay/godmode/GodModeManager.h"
#include "settings/GameSettings.h"
#include "settings/Settings.h"
#include "settings/SettingsConst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace sightrun::test {
namespace {

using RunTest = RunFixture;

// One frame of 1/60 s is the resolution of every timed check below.
constexpr float Frame = 1.0f / 60.0f + 1e-4f;

ObstacleGeneric* HiddenObstacle(const std::vector<ObstacleGeneric*>& obstacles)
{
    for (ObstacleGeneric* obstacle : obstacles) {
        if (!RunFixture::Intact(*obstacle)) {
            return obstacle;
        }
    }
    return nullptr;
}

/// The fireworks a level placed, keyed by their place in the list: the real seconds after
/// `since` at which each one started playing, for those that did.
class FireworkWatch {
public:
    explicit FireworkWatch(float since) : _fireworks(LevelManager::Instance->Fireworks()), _since(since) {}

    /// Call once per frame.
    void Look()
    {
        // A firework removes itself once it has played, so each is keyed by its place in the list.
        for (std::size_t f = 0; f < _fireworks.size(); ++f) {
            const eng::ParticleSystem* particles =
                _fireworks[f] ? _fireworks[f]->GetComponent<eng::ParticleSystem>() : nullptr;
            if (particles && particles->IsPlaying() && !LaunchedAt.contains(f)) {
                LaunchedAt[f] = eng::Time::UnscaledTimeSinceStart() - _since;
            }
        }
    }

    std::size_t Placed() const { return _fireworks.size(); }

    /// The first three pairs went off together, in list order, 0.15, 0.65 and 1.15 s after `since`.
    void ExpectThreePairsOnTime() const
    {
        ASSERT_EQ(LaunchedAt.size(), 6u) << "the first three pairs, whatever else the level sets off";
        for (std::size_t i = 0; i < 6; i += 2) {
            ASSERT_TRUE(LaunchedAt.contains(i) && LaunchedAt.contains(i + 1)) << "pair " << i / 2;
            EXPECT_EQ(LaunchedAt.at(i), LaunchedAt.at(i + 1)) << "pair " << i / 2;
            EXPECT_NEAR(LaunchedAt.at(i), 0.15f + 0.5f * static_cast<float>(i / 2), Frame) << "pair " << i / 2;
        }
    }

    std::map<std::size_t, float> LaunchedAt;

private:
    std::vector<eng::Ref<Firework>> _fireworks;
    float _since;
};

TEST_F(RunTest, AHeldPressIntoAnObstacleFailsTwoSecondsAfterTheKnockOut)
{
    StartGame();
    TouchToPlay();
    ASSERT_EQ(Runner()->CurrentState(), State::Launch);
    ASSERT_TRUE(StepUntilState(State::Destroy));
    const float knockedOutAt = eng::Time::TimeSinceStart();
    // The stop takes one frame: from the next one on the runner lies where it fell.
    Step(2);
    const float progress = Runner()->Progress();

    ASSERT_TRUE(StepUntil([&] { return !Trace.Of("LevelFailed").empty(); }, 200));
    const TracedSignal failed = Trace.Of("LevelFailed").front();
    EXPECT_NEAR(failed.GameTime - knockedOutAt, 2.0f, Frame);
    EXPECT_FLOAT_EQ(std::stof(failed.Payload), progress);
    EXPECT_EQ(Runner()->CurrentState(), State::Fail);
}

TEST_F(RunTest, ContinueHidesTheFatalObstacleAndRestartShowsEveryObstacleAgain)
{
    StartGame();
    TouchToPlay();
    ASSERT_TRUE(StepUntilState(State::Fail));
    const std::vector<ObstacleGeneric*> obstacles = LevelObstacles();
    ASSERT_EQ(HiddenObstacle(obstacles), nullptr);

    Hub::Continue.Fire();
    Step();
    EXPECT_EQ(Runner()->CurrentState(), State::Continue);
    ObstacleGeneric* fatal = HiddenObstacle(obstacles);
    ASSERT_NE(fatal, nullptr);
    const float standing = Runner()->PathFollower()->AbsolutePosition();
    Step(60);
    EXPECT_FLOAT_EQ(Runner()->PathFollower()->AbsolutePosition(), standing) << "waits for the next press";

    // Runs on from where it fell, past the hidden obstacle, until a wall knocks it out again.
    Release();
    TouchToPlay();
    Step(30);
    EXPECT_GT(Runner()->PathFollower()->AbsolutePosition(), standing);
    BlockRoadAhead(30.0f);
    ASSERT_TRUE(StepUntilState(State::Fail));
    Hub::Restart.Fire();
    Step();
    EXPECT_EQ(Runner()->CurrentState(), State::Start);
    EXPECT_EQ(HiddenObstacle(obstacles), nullptr);
    EXPECT_FLOAT_EQ(Runner()->Progress(), 0.0f);
}

TEST_F(RunTest, GodModeAfterTwoHundredUnitsSmashesWhatItTouchesForThreeSeconds)
{
    StartGame();
    TouchToPlay();
    // Let the runner through untouched until god mode is on, so that the charge is uninterrupted.
    PassThroughObstacles(true);
    const float startedAt = Runner()->PathFollower()->AbsolutePosition();
    ASSERT_TRUE(StepUntil([] { return GodModeManager::Active(); }, 600));
    EXPECT_NEAR(Runner()->PathFollower()->AbsolutePosition() - startedAt, 200.0f, 150.0f / 60.0f + 0.01f);
    const float activeAt = eng::Time::TimeSinceStart();
    PassThroughObstacles(false);

    const ObstacleGeneric& wall = BlockRoadAhead(60.0f);
    ASSERT_TRUE(StepUntil([] { return !GodModeManager::Active(); }, 400));
    EXPECT_NEAR(eng::Time::TimeSinceStart() - activeAt, 3.0f, 2 * Frame);
    EXPECT_FALSE(Intact(wall)) << "the wall met in god mode was smashed";
    EXPECT_NE(Runner()->CurrentState(), State::Destroy);
}

TEST_F(RunTest, TheFinishPaysRaisesTheLevelFiresTheFireworksAndTheSuitcaseCompletes)
{
    StartGame();
    const int coinsBefore = GameValues::Coins();
    const int reward = Settings::GameSettings->GetInt(SettingsConst::CoinsPerLevelCompletion);
    ASSERT_GT(reward, 0);
    const std::shared_ptr<LevelConfig> config = GameManager::Instance->CurrentLevelConfig();
    ASSERT_TRUE(config && config->AttractionParameters.AchievementData);
    // The finish is announced before it is paid: its listeners see the finished level's number.
    std::vector<int> levelAtFinish;
    Keep(Hub::LevelFinish.Subscribe([&] { levelAtFinish.push_back(GameValues::CurrentLevel()); }));
    TouchToPlay();
    PassThroughObstacles(true);
    ASSERT_TRUE(StepUntilState(State::Finish));
    const float finishedAt = eng::Time::UnscaledTimeSinceStart();

    EXPECT_EQ(GameValues::Coins(), coinsBefore + reward);
    EXPECT_EQ(GameValues::CurrentLevel(), 1);
    EXPECT_EQ(levelAtFinish, std::vector<int>{0});
    const std::vector<std::string>& achievements = GameValues::UnlockedAchievements();
    EXPECT_NE(std::find(achievements.begin(), achievements.end(), config->AttractionParameters.AchievementData->Id()),
              achievements.end());
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0.5f);

    FireworkWatch fireworks(finishedAt);
    ASSERT_EQ(fireworks.Placed(), static_cast<std::size_t>(config->FireworkParameters.Count));
    float attractionAt = 0.0f;
    float completeAt = 0.0f;
    for (int i = 0; i < 1200 && completeAt == 0.0f; ++i) {
        Step();
        fireworks.Look();
        if (attractionAt == 0.0f && Runner()->CurrentState() == State::Attraction) {
            attractionAt = eng::Time::TimeSinceStart();
        }
        if (Runner()->CurrentState() == State::Complete) {
            completeAt = eng::Time::TimeSinceStart();
        }
    }
    fireworks.ExpectThreePairsOnTime();

    ASSERT_GT(attractionAt, 0.0f);
    ASSERT_GT(completeAt, 0.0f);
    EXPECT_NEAR(completeAt - attractionAt, 2.2f, Frame);
    EXPECT_EQ(Trace.Of("LevelComplete").size(), 1u);
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1.0f);
}

TEST_F(RunTest, TheNextLevelReplacesTheOldSceneAndLevelsPastTheListDrawFromFiveOn)
{
    StartGame();
    const std::string firstScene = GameManager::Instance->CurrentLevelConfig()->Id;
    GameValues::SetCurrentLevel(1);
    Hub::LoadNextLevel.Fire();
    ASSERT_TRUE(StepUntil([&] { return Trace.Of("LevelLoaded").size() == 2; }, 10));
    EXPECT_EQ(Trace.Of("LevelLoaded").back().Payload, "1");
    EXPECT_EQ(World().FindScene(firstScene), nullptr);
    EXPECT_EQ(Runner()->CurrentState(), State::Start);
    int finishAreas = 0;
    for (std::size_t r = 0; r < GameScene->RootCount(); ++r) {
        finishAreas += GameScene->Root(r).Name() == "Finish Objects" ? 1 : 0;
    }
    EXPECT_EQ(finishAreas, 1) << "the old level's finish area is gone";

    const auto& configs = GameManager::Instance->MainConfig()->LevelConfigs;
    const int levelCount = static_cast<int>(configs.size());
    ASSERT_GE(levelCount, 7);
    for (int level = levelCount; level < levelCount + 6; ++level) {
        GameValues::SetCurrentLevel(level);
        Hub::LoadNextLevel.Fire();
        ASSERT_TRUE(StepUntil([&] { return std::stoi(Trace.Of("LevelLoaded").back().Payload) == level; }, 10));
        const auto position = std::find(configs.begin(), configs.end(), GameManager::Instance->CurrentLevelConfig());
        const int index = static_cast<int>(position - configs.begin());
        EXPECT_GE(index, 5) << "level " << level;
        EXPECT_LE(index, levelCount - 2) << "level " << level;
    }
}

// A level loaded while a sequence of the old one still runs (the debug panel's level launch can
// do this at any moment): the new level owes nothing to the old sequence. It waits at its start,
// and then plays to its own finish with its own fireworks.
struct InterruptCase {
    const char* Name;
    int Level;                           ///< the player level of the interrupted run
    PlayerController::State Interrupted; ///< the state in which the next level is loaded...
    int FramesInto;                      ///< ...this many frames after entering it
    int NextLevel;                       ///< the player level loaded then
};

void PrintTo(const InterruptCase& c, std::ostream* os)
{
    *os << c.Name;
}

class InterruptedRunTest : public RunFixture, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(InterruptedRunTest, TheLevelLoadedNextPlaysAsIfFresh)
{
    const InterruptCase& c = GetParam();
    StartGame(c.Level);
    TouchToPlay();
    // The knock-out comes from the level's own obstacles; the finish needs a clear road.
    PassThroughObstacles(c.Interrupted != State::Destroy);
    ASSERT_TRUE(StepUntilState(c.Interrupted));
    Step(c.FramesInto);
    ASSERT_EQ(Runner()->CurrentState(), c.Interrupted) << "still inside the sequence";
    Release();

    GameValues::SetCurrentLevel(c.NextLevel);
    Hub::LoadNextLevel.Fire();
    ASSERT_TRUE(StepUntil([&] { return Trace.Of("LevelLoaded").size() == 2; }, 10));
    ASSERT_EQ(Runner()->CurrentState(), State::Start);
    const std::size_t failedBefore = Trace.Of("LevelFailed").size();
    const std::size_t completeBefore = Trace.Of("LevelComplete").size();
    const float loadedAt = eng::Time::UnscaledTimeSinceStart();

    // Longer than every sequence of the old level could still run.
    FireworkWatch early(loadedAt);
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        early.Look();
        ASSERT_EQ(Runner()->CurrentState(), State::Start) << "frame " << frame;
    }
    EXPECT_TRUE(early.LaunchedAt.empty()) << "no firework of the new level before its finish";

    TouchToPlay();
    PassThroughObstacles(true);
    ASSERT_TRUE(StepUntilState(State::Finish));
    FireworkWatch fireworks(eng::Time::UnscaledTimeSinceStart());
    for (int i = 0; i < 1200 && Runner()->CurrentState() != State::Complete; ++i) {
        Step();
        fireworks.Look();
    }
    EXPECT_EQ(Runner()->CurrentState(), State::Complete);
    fireworks.ExpectThreePairsOnTime();
    EXPECT_EQ(Trace.Of("LevelFailed").size(), failedBefore);
    EXPECT_EQ(Trace.Of("LevelComplete").size(), completeBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(Runs, InterruptedRunTest,
                         ::testing::Values(
                             // Half a second into the two-second knock-out.
                             InterruptCase{"MidKnockOut", 0, PlayerController::State::Destroy, 30, 1},
                             // Two pairs of the fifth level's eight fireworks gone off; the first level places six.
                             InterruptCase{"MidFireworks", 4, PlayerController::State::Finish, 45, 0},
                             // Half a second into the suitcase's 2.2 s opening.
                             InterruptCase{"MidAttraction", 0, PlayerController::State::Attraction, 30, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace sightrun::test
