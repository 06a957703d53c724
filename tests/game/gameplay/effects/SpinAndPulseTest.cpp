/*
 * Checks a scale pulse on a body built in code, and two spins loaded from a scene, by stepping a
 * known number of frames and comparing the transform. The pulse returns to the scale it recorded
 * in its first frame, so the fixture sets the scale to 2 and steps once before a launch.
 */
#include "gameplay/effects/RotateObject.h"
#include "gameplay/effects/Rotator.h"
#include "gameplay/effects/ScaleEffect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Content.h"
#include "engine/data/SceneLoader.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace sightrun::test {
namespace {

class SpinAndPulseTest : public GameFixture {
protected:
    SpinAndPulseTest()
    {
        eng::Content::SetRoot(SIGHTRUN_EFFECTS_TEST_CONTENT);
        Body = &GameScene->CreateObject("Body");
        Body->GetTransform().SetLocalScale(eng::Vec3(2.0f));
        Pulse = &Body->AddComponent<ScaleEffect>();
        Step(); // the first frame records the initial scale
    }

    float ScaleX() const { return Body->GetTransform().LocalScale().x; }

    eng::SceneObject* Body = nullptr;
    ScaleEffect* Pulse = nullptr;
};

TEST_F(SpinAndPulseTest, APulseGrowsAndShrinksBackTwiceInOneSecond)
{
    ASSERT_EQ(Pulse->InitialScale(), eng::Vec3(2.0f));
    Pulse->Launch();
    // Peaks at 0.25 s and 0.75 s (1.5 as authored, the target is absolute), back at 0.5 s and 1 s.
    const struct {
        int frames;
        float scale;
    } marks[] = {{12, 1.5f}, {13, 2.0f}, {12, 1.5f}, {13, 2.0f}};
    // The 12 frames reach 0.24 s, just short of the peak at 0.25 s, and the tolerance covers that
    // gap. The next 13 bring the time to exactly 0.5 s.
    for (const auto& mark : marks) {
        Step(mark.frames);
        EXPECT_NEAR(ScaleX(), mark.scale, 0.005f);
    }
    Step(10);
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
}

TEST_F(SpinAndPulseTest, OverlappingLaunchesBothEndAtTheInitialScale)
{
    Pulse->Launch();
    Step(15); // 0.3 s
    Pulse->Launch();
    // At 0.9 s both pulses still run. The second one ends at 1.3 s, well within the 2.1 s reached
    // after the next step.
    Step(30);
    EXPECT_NE(ScaleX(), 2.0f);
    Step(60);
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
}

TEST_F(SpinAndPulseTest, DisablingKillsThePulseWhereItIs)
{
    Pulse->Launch();
    Step(5);
    Pulse->SetEnabled(false);
    const float frozen = ScaleX();
    Step(30);
    EXPECT_FLOAT_EQ(ScaleX(), frozen);
    // The pulse heads for 1.5, so a value under 2 shows that it had begun before it was stopped.
    EXPECT_LT(frozen, 2.0f);
}

TEST_F(SpinAndPulseTest, SpinsFollowFrameTimeOrFrameCount)
{
    ASSERT_TRUE(eng::SceneLoader::Build(*GameScene, "Spinners"));
    eng::Transform& blade = GameScene->Find("Steady/Blade")->GetTransform();
    eng::Transform& wheel = GameScene->Find("Wheel")->GetTransform();
    // Half the usual frame time tells the two spins apart: one driven by time turns half as far
    // each frame, one counted in frames turns as far as before.
    FrameSeconds = 0.01f;
    Step(); // the dispatcher picks the rotator up from the next dispatch on
    const float bladeStart = blade.LocalEulerAngles().y;
    const float wheelStart = wheel.LocalEulerAngles().y;
    Step(50);
    EXPECT_NEAR(blade.LocalEulerAngles().y - bladeStart, 45.0f, 0.1f);  // 90 degrees a second, 0.5 s
    EXPECT_NEAR(wheel.LocalEulerAngles().y - wheelStart, 150.0f, 0.1f); // 3 degrees a frame

    // The rotator sits on the parent and turns its child, so the component is switched off on one
    // object and the effect read on the other.
    GameScene->Find("Steady")->GetComponent<Rotator>()->SetEnabled(false);
    const float stopped = blade.LocalEulerAngles().y;
    Step(10);
    EXPECT_NEAR(blade.LocalEulerAngles().y, stopped, 1e-3f);
}

} // namespace
} // namespace sightrun::test
