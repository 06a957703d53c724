// The runner's contacts with thin obstacles at full speed and any frame rate: the follower moves
// it once per frame while physics steps every 0.02 s, so contacts must be found along the way it
// moved, not only where each step finds it.

#include "tests/game/player/RunnerFixture.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace sightrun::test {
namespace {

using State = PlayerController::State;

class RunnerContactTest : public RunnerFixture {
protected:
    /// Runs from the start at full speed towards `obstacle` at road distance `distance`; true
    /// when the runner was knocked out before it was well past it.
    bool KnockedOutBy(float distance)
    {
        Press();
        for (int frame = 0;
             frame < 2000 && Runner->CurrentState() != State::Destroy && Follower->AbsolutePosition() < distance + 5.0f;
             ++frame) {
            Step();
        }
        return Runner->CurrentState() == State::Destroy;
    }

    /// Back to the start for the next try, without `obstacle`.
    void StartOver(ObstacleGeneric& obstacle)
    {
        Release();
        eng::Destroy(obstacle.Owner());
        Hub::Restart.Fire();
        Step();
    }
};

class ThinObstacleTest : public RunnerContactTest, public ::testing::WithParamInterface<std::tuple<int, float>> {};

TEST_P(ThinObstacleTest, KnocksOutAtEveryStartPosition)
{
    const auto [framesPerSecond, depth] = GetParam();
    FrameSeconds = 1.0f / static_cast<float>(framesPerSecond);
    LoadLevel();
    // Twelve places spread over the longest way the runner moves between two contact checks
    // (3.3 units at speed 100 and 30 frames a second).
    std::string passed;
    for (int i = 0; i < 12; ++i) {
        const float distance = 50.0f + 0.29f * static_cast<float>(i);
        ObstacleGeneric& obstacle = AddObstacle(distance, {4.0f, 4.0f, depth});
        if (!KnockedOutBy(distance)) {
            passed += " " + std::to_string(distance);
        }
        StartOver(obstacle);
    }
    EXPECT_EQ(passed, "") << "passed through the obstacles at these distances";
}

INSTANTIATE_TEST_SUITE_P(FrameRatesAndDepths, ThinObstacleTest,
                         ::testing::Combine(::testing::Values(30, 60, 144), ::testing::Values(0.2f, 0.8f)),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param)) + "fps_depth" +
                                    std::to_string(static_cast<int>(std::get<1>(info.param) * 10.0f));
                         });

TEST_F(RunnerContactTest, AWallBesideTheRoadIsNotHit)
{
    FrameSeconds = 1.0f / 30.0f;
    // 0.2 units clear of the runner's side, as long as the whole stretch it runs.
    AddObstacle(50.0f, {1.0f, 4.0f, 60.0f}).Owner().GetTransform().SetPosition({1.2f, 0.0f, 0.0f});
    LoadLevel();
    Press();
    ASSERT_TRUE(StepUntil(State::Finish, 300));
    EXPECT_TRUE(FailedProgress.empty());
    for (State state : States) {
        EXPECT_NE(state, State::Destroy);
    }
}

// A restart carries the runner back to the start in one frame; an obstacle on the way back is
// behind it, not in its path.
TEST_F(RunnerContactTest, ARestartJumpsBackWithoutTouchingWhatLiesBetween)
{
    LoadLevel();
    Press();
    for (int frame = 0; frame < 200 && Follower->AbsolutePosition() < 70.0f; ++frame) {
        Step();
    }
    AddObstacle(40.0f);
    Step();
    ASSERT_EQ(Runner->CurrentState(), State::Launch);

    Release();
    Step(20); // stopped
    Hub::Restart.Fire();
    Step(5);
    EXPECT_EQ(Runner->CurrentState(), State::Start);
    EXPECT_FLOAT_EQ(Follower->AbsolutePosition(), 10.0f);
}

} // namespace
} // namespace sightrun::test
