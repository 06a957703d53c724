/*
 * Drives the runner through its states with touches, hub events and stepped frames: launch, stop,
 * knock-out, continue, restart, finish and attraction. Each test loads the level first, which puts
 * the runner on the start point, and then checks what follows. Results are read from the
 * follower's position and speed, from the lists the fixture records, and from engine-wide values
 * such as time scale, gravity and layer collision. Waits are counted in frames of 0.02 s, so the
 * step counts below depend on that frame length.
 */
#include "tests/game/player/RunnerFixture.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/level/LevelManager.h"

#include <gtest/gtest.h>

namespace sightrun::test {
namespace {

using State = PlayerController::State;

class PlayerControllerTest : public RunnerFixture {};

TEST_F(PlayerControllerTest, LevelLoadPutsTheRunnerOnTheStartPointWithRunGravity)
{
    EXPECT_FLOAT_EQ(Runner->Progress(), -1.0f);
    int started = 0;
    Keep(Hub::LevelStarted.Subscribe([&] { ++started; }));
    // Slowed down beforehand, so the later check for 1 shows that loading a level restores the
    // time scale.
    eng::Time::SetTimeScale(0.5f);

    LoadLevel();

    EXPECT_EQ(Runner->CurrentState(), State::Start);
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(Follower->AbsolutePosition(), 10.0f);
    EXPECT_FLOAT_EQ(Runner->Progress(), 0.0f);
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(eng::Physics::Gravity().y, -100.0f);
    ASSERT_TRUE(LevelManager::FinishPoint);
    EXPECT_FLOAT_EQ(LevelManager::FinishPoint->Distance(), 90.0f);
    EXPECT_FLOAT_EQ(LevelManager::AttractionPoint->Distance(), 100.0f);
}

TEST_F(PlayerControllerTest, PressLaunchesOnceAndAcceleratesOverAQuarterSecond)
{
    LoadLevel();
    // Loading has already recorded events; clearing the lists leaves only what the press causes.
    States.clear();
    Speeds.clear();

    Press();
    EXPECT_EQ(States, std::vector<State>{State::Launch});
    EXPECT_TRUE(LayersCollide());
    // 0.25 s at 0.02 s a frame: thirteen frames ramp from 0, the last sets 100 exactly.
    Step(14);
    ASSERT_GE(Speeds.size(), 13u);
    EXPECT_FLOAT_EQ(Speeds.front(), 0.0f);
    for (std::size_t i = 1; i < 13; ++i) {
        EXPECT_GT(Speeds[i], Speeds[i - 1]) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(Speeds.back(), 100.0f);
    EXPECT_FLOAT_EQ(Follower->Speed(), 100.0f);

    // A second press while the runner is still on the start point launches nothing again.
    Release();
    // Puts the follower back at 10 by hand after it has been launched. States is cleared
    // afterwards, so only the second press could add an entry.
    Runner->SetSpeed(0.0f);
    Follower->SetAbsolutePosition(10.0f);
    States.clear();
    Press();
    EXPECT_TRUE(States.empty());
}

TEST_F(PlayerControllerTest, ReleaseAndLostFocusStopTheRunner)
{
    LoadLevel();
    Press();
    Step(20);
    Release();
    // Twenty frames are 0.4 s, longer than the quarter second a speed change takes at launch, so
    // the runner has come to rest by the check.
    Step(20);
    EXPECT_FLOAT_EQ(Follower->Speed(), 0.0f);

    Press();
    Step(20);
    Platform.SetFocus(false);
    Step(2);
    EXPECT_FLOAT_EQ(Follower->Speed(), 0.0f) << "stopped within one frame";
    Platform.SetFocus(true);
    Step(20);
    EXPECT_FLOAT_EQ(Follower->Speed(), 0.0f) << "regaining focus does not run on outside the finish";
}

TEST_F(PlayerControllerTest, ContactKnocksOutThenFailsTwoSecondsLaterWithTheProgress)
{
    AddObstacle(50.0f);
    LoadLevel();
    Press();
    ASSERT_TRUE(StepUntil(State::Destroy, 200));

    EXPECT_FALSE(LayersCollide());
    EXPECT_TRUE(PlayerController::DisableControlling);
    // Taken as a share of the stretch from the start at 10 to the finish at 90, the bounds below
    // stand for road distances 42 and 54, on both sides of the obstacle at 50.
    const float progress = Runner->Progress();
    EXPECT_GT(progress, 0.4f);
    EXPECT_LT(progress, 0.55f);
    Step(2);
    EXPECT_FLOAT_EQ(Follower->Speed(), 0.0f);

    // With the two frames above this makes 98 frames, or 1.96 s, just short of the two seconds.
    // The failure must still be pending here and then arrive within six more frames.
    Step(96);
    EXPECT_TRUE(FailedProgress.empty());
    ASSERT_TRUE(StepUntil(State::Fail, 6));
    ASSERT_EQ(FailedProgress.size(), 1u);
    EXPECT_FLOAT_EQ(FailedProgress[0], Runner->Progress());
}

TEST_F(PlayerControllerTest, ContinueHidesTheFatalObstacleAndRestartShowsItAgain)
{
    ObstacleGeneric& obstacle = AddObstacle(50.0f);
    eng::SceneObject& part = *obstacle.PartsToHide[0];
    LoadLevel();
    Press();
    ASSERT_TRUE(StepUntil(State::Fail, 400));

    Hub::Continue.Fire();
    Step();
    EXPECT_EQ(Runner->CurrentState(), State::Continue);
    EXPECT_FALSE(part.ActiveSelf());
    EXPECT_TRUE(LayersCollide());
    EXPECT_FALSE(PlayerController::DisableControlling);
    // The finger from the first press has never been lifted, so this also shows that a held touch
    // does not set the continued runner moving.
    const float standing = Follower->AbsolutePosition();
    Step(30);
    EXPECT_FLOAT_EQ(Follower->AbsolutePosition(), standing) << "stands until the next press";

    Hub::Restart.Fire();
    Step();
    EXPECT_EQ(Runner->CurrentState(), State::Start);
    EXPECT_TRUE(part.ActiveSelf());
    EXPECT_FLOAT_EQ(Follower->AbsolutePosition(), 10.0f);
}

TEST_F(PlayerControllerTest, FinishRunsOnInSlowMotionAndAttractionStops)
{
    int fireworks = 0;
    int completeEffects = 0;
    int completes = 0;
    Keep(LevelManager::LaunchFireworkEffect.Subscribe([&] { ++fireworks; }));
    Keep(LevelManager::LaunchCompleteEffect.Subscribe([&] { ++completeEffects; }));
    Keep(Hub::LevelComplete.Subscribe([&] { ++completes; }));
    LoadLevel();
    Press();
    ASSERT_TRUE(StepUntil(State::Finish, 200));

    EXPECT_EQ(fireworks, 1);
    EXPECT_TRUE(PlayerController::DisableControlling);
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(eng::Physics::Gravity().y, -9.81f);
    // Input is locked now: lifting the finger does not stop the runner.
    Release();
    Step(2);
    // The slow motion comes from the time scale alone; the follower's own speed stays at 100.
    EXPECT_FLOAT_EQ(Follower->Speed(), 100.0f);

    ASSERT_TRUE(StepUntil(State::Attraction, 200));
    EXPECT_EQ(completeEffects, 1);
    Step(2);
    EXPECT_FLOAT_EQ(Follower->Speed(), 0.0f);

    // The test enters Complete itself. That must report the completion once and leave the time
    // scale, which was 0.5 at the finish, at 1.
    Runner->SetState(State::Complete);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1.0f);
}

} // namespace
} // namespace sightrun::test
