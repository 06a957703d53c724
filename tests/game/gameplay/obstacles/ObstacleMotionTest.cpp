#include "gameplay/obstacles/ObstacleType1.h"
#include "gameplay/obstacles/ObstacleType2.h"
#include "gameplay/obstacles/ObstacleType3.h"
#include "gameplay/obstacles/ObstacleType4.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "player/PlayerController.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace sightrun::test {
namespace {

using State = PlayerController::State;

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

/// Degrees between the part's local rotation and the Euler angles `degrees`.
float DegreesFrom(const eng::Transform& part, const eng::Vec3& degrees)
{
    const float dot = std::abs(glm::dot(part.LocalRotation(), eng::QuatFromEuler(degrees)));
    return glm::degrees(2.0f * std::acos(std::min(dot, 1.0f)));
}

class ObstacleMotionTest : public GameFixture {
protected:
    /// Steps whole frames covering `seconds` at the fixture's frame time.
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / FrameSeconds))); }

    static void Fire(State state) { PlayerController::StateChanged.Fire(state); }

    /// An obstacle of kind T on a new object with one child "Part" (created before the
    /// obstacle, as content builds children before waking components).
    template <typename T>
    T& Create(eng::Transform*& part)
    {
        eng::SceneObject& object = GameScene->CreateObject("Obstacle");
        part = &object.CreateChild("Part").GetTransform();
        return object.AddComponent<T>();
    }
};

TEST_F(ObstacleMotionTest, RunnerStateDrivesPlayAndStopAndTeardownUnsubscribes)
{
    eng::Transform* part = nullptr;
    auto& spin = Create<ObstacleType1>(part);
    spin.ObstacleTransform = part;
    spin.RotateAngle = {0.0f, 360.0f, 0.0f};
    spin.RotationDuration = 8.0f; // 45 degrees per second

    // Only Launch and Start matter; every other state leaves the spin as it is.
    const struct {
        State state;
        bool moving;
    } steps[] = {{State::Launch, true},  {State::Destroy, true}, {State::Fail, true},    {State::Start, false},
                 {State::Finish, false}, {State::Launch, true},  {State::Complete, true}};
    for (const auto& step : steps) {
        Fire(step.state);
        const eng::Quat before = part->LocalRotation();
        StepSeconds(0.2f);
        const bool moved = std::abs(glm::dot(before, part->LocalRotation())) < 0.99999f;
        EXPECT_EQ(moved, step.moving) << "after state " << static_cast<int>(step.state);
    }

    const std::size_t listeners = PlayerController::StateChanged.SubscriberCount();
    World().Destroy(spin.Owner());
    Step();
    EXPECT_EQ(PlayerController::StateChanged.SubscriberCount(), listeners - 1);
    Fire(State::Launch); // must not reach the freed obstacle
}

TEST_F(ObstacleMotionTest, SpinResumesFromWhereItPausedAndRestartsFromItsCreationRotation)
{
    eng::Transform* part = nullptr;
    auto& spin = Create<ObstacleType1>(part);
    spin.ObstacleTransform = part;
    spin.RotateAngle = {0.0f, 90.0f, 0.0f};
    spin.RotationDuration = 2.0f;

    spin.Play();
    StepSeconds(1.0f);
    EXPECT_NEAR(DegreesFrom(*part, {0.0f, 45.0f, 0.0f}), 0.0f, 1.5f) << "linear";
    spin.Stop();
    StepSeconds(1.0f);
    EXPECT_NEAR(DegreesFrom(*part, {0.0f, 45.0f, 0.0f}), 0.0f, 1.5f) << "paused";
    spin.Play();
    // Resumed at 1 s into the loop: 1.5 s later the loop has restarted from 0 degrees and is at
    // 22.5. A rebuilt spin would start again from 45 and be at 112.5.
    StepSeconds(1.5f);
    EXPECT_NEAR(DegreesFrom(*part, {0.0f, 22.5f, 0.0f}), 0.0f, 1.5f);
}

class JawsTest : public ObstacleMotionTest {
protected:
    JawsTest()
    {
        eng::SceneObject& object = GameScene->CreateObject("Jaws");
        Pt1 = &object.CreateChild("Pt1").GetTransform();
        Pt2 = &object.CreateChild("Pt2").GetTransform();
        Pt1->SetLocalPosition({0.0f, 1.0f, 2.0f});
        Pt2->SetLocalPosition({0.0f, 1.0f, 2.0f});
        Jaws = &object.AddComponent<ObstacleType2>();
        Jaws->Pt1 = Pt1;
        Jaws->Pt2 = Pt2;
        Jaws->TimeToRetract = 1.0f;
        Jaws->TimeToSqueeze = 0.5f;
        Jaws->TimeToWait = 0.5f;
        Jaws->RetractedDistance = 2.0f;
        Step();
    }

    float X1() const { return Pt1->LocalPosition().x; }

    eng::Transform* Pt1 = nullptr;
    eng::Transform* Pt2 = nullptr;
    ObstacleType2* Jaws = nullptr;
};

TEST_F(JawsTest, JawsMirrorEachOtherAndResumeWherePaused)
{
    Jaws->Play(); // no delay: the jaws start at once
    StepSeconds(0.5f);
    EXPECT_GT(X1(), 1.0f);
    EXPECT_LT(X1(), 2.0f);
    EXPECT_FLOAT_EQ(Pt2->LocalPosition().x, -X1());
    EXPECT_EQ(Pt1->LocalPosition().y, 1.0f) << "only local x moves";
    EXPECT_EQ(Pt1->LocalPosition().z, 2.0f);

    Jaws->Stop();
    const float paused = X1();
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(X1(), paused);

    Jaws->Play();
    // Resumed at 0.5 s: after 0.95 s more the slam is nearly over, then the wait holds it shut.
    // A rebuilt pair would still be opening from where it was.
    StepSeconds(0.95f);
    EXPECT_LT(X1(), 0.1f);
    StepSeconds(0.3f);
    EXPECT_NEAR(X1(), 0.0f, 1e-4f);
    EXPECT_NEAR(Pt2->LocalPosition().x, 0.0f, 1e-4f);
    StepSeconds(0.5f); // the next loop opens again
    EXPECT_GT(X1(), 0.5f);
    EXPECT_FLOAT_EQ(Pt2->LocalPosition().x, -X1());
}

TEST_F(JawsTest, StartCancelsThePendingDelayAndTheNextLaunchWaitsItInFull)
{
    Jaws->Delay = 1.0f;
    Fire(State::Launch);
    StepSeconds(0.6f);
    EXPECT_EQ(X1(), 0.0f) << "still waiting";
    Fire(State::Start);
    StepSeconds(2.0f);
    EXPECT_EQ(X1(), 0.0f) << "the cancelled wait never starts the jaws";

    Fire(State::Launch);
    StepSeconds(0.9f);
    EXPECT_EQ(X1(), 0.0f) << "the full delay again, not what was left of it";
    StepSeconds(0.3f);
    EXPECT_GT(X1(), 0.0f);
}

TEST_F(ObstacleMotionTest, StepwiseTurnWaitsTurnsAndResumesWherePaused)
{
    eng::Transform* part = nullptr;
    auto& turn = Create<ObstacleType3>(part);
    turn.ObstacleTransform = part;
    turn.RotateAngle = {0.0f, 90.0f, 0.0f};
    turn.WaitTime = 1.0f;
    turn.RotationDuration = 1.0f;

    turn.Play();
    StepSeconds(0.9f);
    EXPECT_NEAR(DegreesFrom(*part, {0.0f, 0.0f, 0.0f}), 0.0f, 0.01f) << "waits first";
    StepSeconds(1.2f);
    EXPECT_NEAR(DegreesFrom(*part, {0.0f, 90.0f, 0.0f}), 0.0f, 0.5f) << "first stop";
    turn.Stop(); // 2.1 s in, during the second wait
    StepSeconds(3.0f);
    turn.Play();
    // Resumed at 2.1 s: 1.86 s later the second turn is all but done. A rebuilt sequence would
    // wait and then turn to 90, where the part already is.
    StepSeconds(1.86f);
    EXPECT_NEAR(DegreesFrom(*part, {0.0f, 180.0f, 0.0f}), 0.0f, 1.0f) << "second stop is twice the angle";
    // The loop restarts from the rotation the part had when the sequence was built.
    StepSeconds(0.5f);
    EXPECT_NEAR(DegreesFrom(*part, {0.0f, 0.0f, 0.0f}), 0.0f, 0.5f);
    StepSeconds(1.5f);
    EXPECT_NEAR(DegreesFrom(*part, {0.0f, 90.0f, 0.0f}), 0.0f, 0.5f);
}

class WaveTest : public ObstacleMotionTest {
protected:
    static constexpr int BlockCount = 3;

    WaveTest()
    {
        eng::SceneObject& object = GameScene->CreateObject("Wave");
        Substrate = &object.CreateChild("Substrate");
        Substrate->SetActive(false);
        for (int i = 0; i < BlockCount; ++i) {
            eng::Transform& block = object.CreateChild("Block").GetTransform();
            block.SetLocalPosition({static_cast<float>(i), 3.0f, 7.0f});
            Blocks.push_back(&block);
        }
        Wave = &object.AddComponent<ObstacleType4>();
        Wave->Substrate = Substrate;
        Wave->Blocks.assign(Blocks.begin(), Blocks.end());
        Step();
    }

    float Y(int i) const { return Blocks[i]->LocalPosition().y; }

    eng::SceneObject* Substrate = nullptr;
    std::vector<eng::Transform*> Blocks;
    ObstacleType4* Wave = nullptr;
};

TEST_F(WaveTest, CrestPassesEachBlockOncePerPeriodWaveMultApart)
{
    Wave->Play();
    EXPECT_TRUE(Substrate->ActiveSelf());
    for (int i = 0; i < BlockCount; ++i) {
        EXPECT_GE(Y(i), -0.5f) << "dropped from 3 into the wave at once";
        EXPECT_LE(Y(i), 0.5f);
        EXPECT_EQ(Blocks[i]->LocalPosition().x, static_cast<float>(i));
        EXPECT_EQ(Blocks[i]->LocalPosition().z, 7.0f);
    }

    // Two and a half periods, recording each block's crests and, over two whole periods, its
    // share of time at rest.
    const int frames = static_cast<int>(2.5f * TwoPi / FrameSeconds);
    const int twoPeriods = static_cast<int>(2.0f * TwoPi / FrameSeconds);
    std::vector<std::vector<float>> heights(BlockCount);
    std::vector<float> times;
    for (int frame = 0; frame < frames; ++frame) {
        Step();
        times.push_back(eng::Time::TimeSinceStart());
        for (int i = 0; i < BlockCount; ++i) {
            heights[i].push_back(Y(i));
        }
    }
    std::vector<std::vector<float>> crests(BlockCount);
    for (int i = 0; i < BlockCount; ++i) {
        int resting = 0;
        for (int k = 1; k + 1 < frames; ++k) {
            const std::vector<float>& h = heights[i];
            resting += k <= twoPeriods && h[k] == -0.5f ? 1 : 0;
            if (h[k] > h[k - 1] && h[k] >= h[k + 1]) {
                EXPECT_NEAR(h[k], 0.5f, 1e-3f);
                crests[i].push_back(times[k]);
            }
        }
        EXPECT_NEAR(static_cast<float>(resting) / static_cast<float>(twoPeriods), 0.5f, 0.01f) << "block " << i;
        ASSERT_GE(crests[i].size(), 2u) << "block " << i;
        for (std::size_t c = 1; c < crests[i].size(); ++c) {
            EXPECT_NEAR(crests[i][c] - crests[i][c - 1], TwoPi, 2.5f * FrameSeconds);
        }
        // Block i crests when phase = 5 i (mod 2 pi), with the phase growing at 1 per second.
        const float lag = std::remainder(crests[i][0] - crests[0][0] - 5.0f * static_cast<float>(i), TwoPi);
        EXPECT_NEAR(lag, 0.0f, 2.5f * FrameSeconds) << "block " << i;
    }
}

TEST_F(WaveTest, StopKeepsHeightsDestroySwitchesTheSubstrateOffUntilTheNextPlay)
{
    Wave->Play();
    StepSeconds(1.3f);
    Wave->Stop();
    Step(); // the loop notices at its next step
    std::vector<float> kept;
    for (int i = 0; i < BlockCount; ++i) {
        kept.push_back(Y(i));
    }
    StepSeconds(1.0f);
    for (int i = 0; i < BlockCount; ++i) {
        EXPECT_EQ(Y(i), kept[i]);
    }

    Wave->Play();
    Wave->Destroy(); // smashing stops the wave in the same frame it started
    EXPECT_FALSE(Substrate->ActiveSelf());
    for (int i = 0; i < BlockCount; ++i) {
        kept[i] = Y(i);
    }
    StepSeconds(0.5f);
    for (int i = 0; i < BlockCount; ++i) {
        EXPECT_EQ(Y(i), kept[i]);
    }
    Wave->Show();
    EXPECT_FALSE(Substrate->ActiveSelf()) << "Show leaves the substrate to the next Play";
    Wave->Play();
    EXPECT_TRUE(Substrate->ActiveSelf());
}

} // namespace
} // namespace sightrun::test
