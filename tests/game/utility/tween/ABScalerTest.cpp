/*
 * Scales an object between two sizes frame by frame and checks single passes, reversals, counted
 * and endless loops, and stopping. A pass starts from the current scale and ends on the first
 * frame within the tolerance, firing the signal of the end it headed for. When looping, it pauses
 * and turns back. Unlike the movers, a snap here fires no signal.
 */
#include "utility/tween/ABScaler.h"

#include "core/UpdateManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sightrun::test {
namespace {

class ABScalerTest : public GameFixture {
protected:
    ABScalerTest()
    {
        eng::SceneObject& object = GameScene->CreateObject("Menu");
        Scaler = &object.AddComponent<ABScaler>();
        Scaler->ObjToScale = object.GetTransform();
        Scaler->ScaleA = eng::Vec3(1.0f, 1.0f, 1.0f);
        Scaler->ScaleB = eng::Vec3(1.0f, 1.0f, 2.0f);
        Keep(Scaler->OnScaleADone.Subscribe([this] { Signals.push_back("A"); }));
        Keep(Scaler->OnScaleBDone.Subscribe([this] { Signals.push_back("B"); }));
    }

    float Z() const { return Scaler->ObjToScale->LocalScale().z; }

    /// Frames until the scaler leaves the dispatcher, at most `limit`.
    int FramesUntilIdle(int limit = 500)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            // A scaler that finished during this step may still be listed with its stop pending,
            // so that counts as idle too; otherwise the result could be a frame late.
            if (!UpdateManager::IsLive(*Scaler) || UpdateManager::IsPendingStop(*Scaler)) {
                return frame;
            }
        }
        // The limit keeps a scaler that never stops from hanging the test; -1 cannot match an
        // expected frame count.
        return -1;
    }

    ABScaler* Scaler = nullptr;
    std::vector<std::string> Signals;
};

TEST_F(ABScalerTest, StopsShortOfTheEndAndFiresOnlyTheEndItHeadedFor)
{
    Scaler->SnapToB();
    Scaler->DoScaleA();
    EXPECT_TRUE(Scaler->IsRunning());
    FramesUntilIdle();
    ASSERT_EQ(Signals, std::vector<std::string>{"A"});
    Signals.clear();

    Scaler->SnapToA();
    Scaler->DoScaleB();
    // 0.04 a frame: the 18th frame (0.36 s) is the first within 0.316 of the end, at z 1.72.
    EXPECT_EQ(FramesUntilIdle(), 18);
    EXPECT_NEAR(Z(), 1.72f, 1e-4f);
    EXPECT_FALSE(Scaler->IsRunning());
    EXPECT_EQ(Signals, std::vector<std::string>{"B"});
    Step(5);
    EXPECT_NEAR(Z(), 1.72f, 1e-4f); // left where the last step put it
}

TEST_F(ABScalerTest, TurningAroundMidwayStartsFromWhereTheScaleIs)
{
    FrameSeconds = 1.0f / 32.0f; // steps of 1/16, exact in binary
    Scaler->SqrTolerance = 0.0f;
    Scaler->SnapToB();
    Scaler->DoScaleA();
    // Ten steps bring z from 2 to 2 - 10/16 = 1.375. After the turn and one step, 0.5625 is left,
    // which is the 9 steps counted below.
    Step(10);
    EXPECT_FLOAT_EQ(Z(), 1.375f);
    Scaler->DoScaleB();
    Step();
    EXPECT_FLOAT_EQ(Z(), 1.4375f);
    EXPECT_EQ(FramesUntilIdle(), 9);
    EXPECT_FLOAT_EQ(Z(), 2.0f); // a zero tolerance lands exactly on the end
    EXPECT_EQ(Signals, std::vector<std::string>{"B"});
}

TEST_F(ABScalerTest, LoopCountEndsTheLoopAfterThatManyPasses)
{
    Scaler->SetLooping(true);
    // The count has to be set after looping is switched on, because SetLooping(true) resets it to
    // -1, meaning endless.
    Scaler->SetLoopCount(2);
    Scaler->SnapToA();
    Scaler->DoScaleB();
    FramesUntilIdle();
    // Out to B and back to A: each end counts once, not on every frame spent near it.
    EXPECT_EQ(Signals, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(Scaler->LoopCount(), 0);
    EXPECT_FALSE(Scaler->IsRunning());
}

TEST_F(ABScalerTest, AnEndlessLoopPausesAtEachEndAndRunsUntilStopped)
{
    Scaler->DelayBetweenLoops = 0.09f;
    Scaler->SetLoopCount(3);
    Scaler->SetLooping(true);
    EXPECT_EQ(Scaler->LoopCount(), -1);
    Scaler->SnapToA();
    Scaler->DoScaleB();
    Step(18);
    ASSERT_EQ(Signals, std::vector<std::string>{"B"});
    const float atB = Z();
    // Four frames are 0.08 s, still inside the pause; the fifth passes 0.09 s and scales again.
    Step(4); // the pause: 0.09 s
    EXPECT_FLOAT_EQ(Z(), atB);
    Step();
    EXPECT_LT(Z(), atB);

    // Later passes are shorter because they start short of an end: z 1.72 to 1.28 takes 11 frames.
    // With the pause that is about 15 frames a pass, so 300 frames give around 20 signals.
    Step(300);
    EXPECT_GT(Signals.size(), 10u);
    EXPECT_TRUE(UpdateManager::IsLive(*Scaler));
    Scaler->Stop();
    EXPECT_FALSE(Scaler->IsRunning());
    const float stoppedAt = Z();
    Step(3);
    EXPECT_FLOAT_EQ(Z(), stoppedAt);
}

TEST_F(ABScalerTest, DisablingStopsTheScaleAndEnablingDoesNotResumeIt)
{
    Scaler->SnapToA();
    Scaler->DoScaleB();
    Step(3);
    Scaler->SetEnabled(false);
    EXPECT_FALSE(Scaler->IsRunning());
    const float stoppedAt = Z();
    Scaler->SetEnabled(true);
    // A full pass takes 18 frames, so a resumed scale would have finished and signalled within
    // these 30.
    Step(30);
    EXPECT_FLOAT_EQ(Z(), stoppedAt);
    EXPECT_TRUE(Signals.empty());
}

} // namespace
} // namespace sightrun::test
