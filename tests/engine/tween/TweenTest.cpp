/*
 * Checks the values tweens produce over time: exact end values, when the start value is read,
 * easing, loops, delays and time scaling. Each case creates a target, starts a tween on it and
 * steps whole frames, comparing the target with numbers worked out from the elapsed time. The
 * default frame is 1/60 s, so 15 frames fill the common 0.25 s duration. Cases that need round
 * numbers or awkward loop boundaries set FrameSeconds before stepping. Exact comparisons are used
 * where a tween must write its target itself, and tolerances where a value is interpolated or
 * converted between spaces.
 */
#include "tests/engine/tween/TweenFixture.h"

#include "engine/core/Time.h"
#include "engine/fx/Material.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng::test {
namespace {

using TweenTest = TweenFixture;

// Since now = start * turn, multiplying by the inverse of start on the left leaves the turn alone,
// free of the starting tilt. The result is in degrees and wraps, so callers compare headings
// modulo 360.
float HeadingAbout(const Quat& start, const Quat& now)
{
    // The turn added to `start` about its own axes, as Euler angles.
    return EulerFromQuat(glm::inverse(start) * now).y;
}

TEST_F(TweenTest, LocalMoveEndsExactlyOnItsTargetOnTheFrameItsTimeIsUp)
{
    Transform& part = CreateTransform();
    part.SetLocalPosition({1.0f, 2.0f, 3.0f});
    const Vec3 target{1.3f, -2.7f, 0.1f};
    int completions = 0;
    const TweenHandle move = Tween::LocalMove(part, target, 0.25f).OnComplete([&] { ++completions; });

    Step(14); // 0.233 s of 0.25
    EXPECT_TRUE(move.IsPlaying());
    EXPECT_NE(part.LocalPosition(), target);
    EXPECT_EQ(completions, 0);

    Step();
    // Compared exactly: interpolating to the end could miss components such as 1.3 or -2.7 by a
    // rounding error, so the last frame has to land on the target itself.
    EXPECT_EQ(part.LocalPosition(), target);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(move.IsActive());

    Step(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EveryKindOfTweenEndsOnItsTarget)
{
    // One table row per kind of tween: start creates it on a prepared part, and check inspects the
    // part after the tween's full duration. worldBefore lets a single-axis world move prove that
    // the other two axes stayed put.
    struct Case {
        std::string name;
        std::function<TweenHandle(Transform&)> start;
        std::function<void(const Transform&, const Vec3& worldBefore)> check;
    };
    // The parent is moved, turned and scaled, so world and local values differ.
    const Vec3 turn{10.0f, 250.0f, 30.0f};
    // Local results are compared exactly, because the target is stored as given. World results
    // pass through the parent's transform and back, so they get a tolerance.
    const std::vector<Case> cases = {
        {"LocalMoveX keeps y and z", [](Transform& t) { return Tween::LocalMoveX(t, 5.0f, 0.25f); },
         [](const Transform& t, const Vec3&) { EXPECT_EQ(t.LocalPosition(), Vec3(5.0f, 2.0f, 3.0f)); }},
        {"LocalMoveZ", [](Transform& t) { return Tween::LocalMoveZ(t, -4.0f, 0.25f); },
         [](const Transform& t, const Vec3&) { EXPECT_EQ(t.LocalPosition(), Vec3(1.0f, 2.0f, -4.0f)); }},
        {"Move",
         [](Transform& t) {
             return Tween::Move(t, {7.0f, -1.0f, 2.0f}, 0.25f);
         },
         [](const Transform& t, const Vec3&) {
             const Vec3 at = t.Position();
             EXPECT_NEAR(at.x, 7.0f, 1e-4f);
             EXPECT_NEAR(at.y, -1.0f, 1e-4f);
             EXPECT_NEAR(at.z, 2.0f, 1e-4f);
         }},
        {"MoveY keeps the world x and z", [](Transform& t) { return Tween::MoveY(t, 9.0f, 0.25f); },
         [](const Transform& t, const Vec3& worldBefore) {
             EXPECT_NEAR(t.Position().x, worldBefore.x, 1e-4f);
             EXPECT_NEAR(t.Position().y, 9.0f, 1e-4f);
             EXPECT_NEAR(t.Position().z, worldBefore.z, 1e-4f);
         }},
        {"Scale uniform", [](Transform& t) { return Tween::Scale(t, 34.0f, 0.25f); },
         [](const Transform& t, const Vec3&) { EXPECT_EQ(t.LocalScale(), Vec3(34.0f)); }},
        {"Scale vector", [](Transform& t) { return Tween::Scale(t, Vec3(1.0f, 1.0f, 2.0f), 0.25f); },
         [](const Transform& t, const Vec3&) { EXPECT_EQ(t.LocalScale(), Vec3(1.0f, 1.0f, 2.0f)); }},
        {"LocalRotate", [&](Transform& t) { return Tween::LocalRotate(t, turn, 0.25f); },
         [&](const Transform& t, const Vec3&) {
             // A quaternion and its negative describe the same rotation, hence the absolute value.
             // For unit quaternions a dot product of 1 means equal orientation.
             EXPECT_NEAR(glm::abs(glm::dot(t.LocalRotation(), QuatFromEuler(turn))), 1.0f, 1e-6f);
         }},
        {"Rotate (world)", [&](Transform& t) { return Tween::Rotate(t, turn, 0.25f); },
         [&](const Transform& t, const Vec3&) {
             EXPECT_NEAR(glm::abs(glm::dot(t.Rotation(), QuatFromEuler(turn))), 1.0f, 1e-5f);
         }},
        {"LocalRotateBy",
         [](Transform& t) {
             return Tween::LocalRotateBy(t, {0.0f, 90.0f, 0.0f}, 0.25f);
         },
         [](const Transform& t, const Vec3&) {
             EXPECT_NEAR(glm::abs(glm::dot(t.LocalRotation(), QuatFromEuler({0.0f, 90.0f, 0.0f}))), 1.0f, 1e-6f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row gets a fresh parent and part, so no row starts from what an earlier one left
        // behind.
        Transform& parent = CreateTransform("Parent");
        parent.SetLocalPosition({10.0f, 0.0f, -3.0f});
        parent.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        parent.SetLocalScale(Vec3(2.0f));
        Transform& part = parent.Owner().CreateChild("Part").GetTransform();
        part.SetLocalPosition({1.0f, 2.0f, 3.0f});
        // Taken before the tween starts. World y is 4 here, the local 2 doubled by the parent's
        // scale, so MoveY really has to travel to reach 9.
        const Vec3 worldBefore = part.Position();
        const TweenHandle tween = c.start(part);
        Step(15);
        EXPECT_FALSE(tween.IsActive());
        c.check(part, worldBefore);
    }
}

TEST_F(TweenTest, GetterAndSetterTweensReadTheStartWhenTheyStartAndWriteEveryStep)
{
    float fov = 50.0f;
    std::vector<float> written;
    Tween::To([&] { return fov; },
              [&](float v) {
                  fov = v;
                  written.push_back(v);
              },
              65.0f, 0.25f);
    fov = 55.0f; // changed before the tween's first step: that is where it starts from
    Step();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_GT(written[0], 55.0f);
    // The bound is 57. The first frame is 1/15 of the duration, which the default ease turns into
    // about 0.13, so the value is near 56.3. Starting from the old 50 would give about 51.3 and
    // fail the lower bound.
    EXPECT_LT(written[0], 65.0f * 0.2f + 55.0f * 0.8f);
    Step(14);
    EXPECT_EQ(fov, 65.0f);
    // One write for each of the 15 frames, with no extra write at the start or the end.
    EXPECT_EQ(written.size(), 15u);

    Color tint{1.0f, 0.0f, 0.0f, 1.0f};
    Tween::FromTo([&](Vec4 c) { tint = c; }, Color(0.0f), Color(0.2f, 0.4f, 0.6f, 0.8f), 0.25f);
    Step(15);
    EXPECT_EQ(tint, Color(0.2f, 0.4f, 0.6f, 0.8f));
}

TEST_F(TweenTest, ATintEndsOnItsColourAndDiesWithItsMaterial)
{
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Color gold{1.0f, 0.8f, 0.1f, 1.0f};
    auto shared = std::make_shared<Material>();
    shared->SetColor(red);
    Tween::Tint(*shared, gold, 0.25f);
    auto glow = std::make_shared<Material>();
    // This overload names the colour property to drive. The new material is never given that
    // colour here, so HasColor below shows that the tween wrote it.
    const TweenHandle fading = Tween::Tint(*glow, "_EmissionColor", gold, 1.0f);
    Step(15);
    EXPECT_EQ(shared->GetColor(), gold);
    EXPECT_TRUE(glow->HasColor("_EmissionColor"));

    glow.reset(); // the last owner lets go of the material mid-tween
    Step(60);
    EXPECT_FALSE(fading.IsActive());
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuadAndOthersCanBeChosen)
{
    float eased = 0.0f;
    float linear = 0.0f;
    Tween::FromTo([&](float v) { eased = v; }, 0.0f, 1.0f, 1.0f);
    Tween::FromTo([&](float v) { linear = v; }, 0.0f, 1.0f, 1.0f).SetEase(Ease::Linear);
    FrameSeconds = 0.25f;
    // Two quarter-second frames reach t = 0.5, where OutQuad gives 1 - (1 - 0.5)^2 = 0.75 and
    // linear gives 0.5.
    Step(2);
    EXPECT_NEAR(eased, 0.75f, 1e-5f);
    EXPECT_NEAR(linear, 0.5f, 1e-5f);
}

TEST_F(TweenTest, ATweenStartedInAnUpdateMovesInThatSameFrame)
{
    float value = 0.0f;
    auto& starter = CreateObject("Starter").AddComponent<HookRecorder>(Journal, "Starter");
    starter.On("Update", [&] {
        // The hook runs on every frame, and frame counting starts at 0, so this test lets exactly
        // one tween start, in the second frame.
        if (Time::FrameCount() == 1) {
            Tween::FromTo([&](float v) { value = v; }, 0.0f, 1.0f, 1.0f).SetEase(Ease::Linear);
        }
    });
    Step(2); // the second frame starts the tween
    // One frame of a one-second linear tween from 0 to 1 equals the frame length. A tween that
    // waited for the next frame would still be at 0.
    EXPECT_NEAR(value, FrameSeconds, 1e-6f);
}

TEST_F(TweenTest, AnEndlessSpinAboutYIsSeamlessAcrossItsLoops)
{
    FrameSeconds = 0.07f; // does not divide the loop, so loop ends fall inside frames
    Transform& part = CreateTransform();
    part.SetLocalEulerAngles({20.0f, 0.0f, 0.0f}); // tilted: the spin is about the part's own y
    const Quat start = part.LocalRotation();
    const TweenHandle spin = Tween::LocalRotateBy(part, {0.0f, 360.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetLoops(-1);

    float previous = 0.0f;
    for (int frame = 1; frame <= 60; ++frame) { // 4.2 s: four loop ends
        Step();
        const float heading = HeadingAbout(start, part.LocalRotation());
        // Adding 360 before the modulo keeps the difference positive across a wrap: from 352.8 to
        // 18 degrees gives 25.2, the same as 360 * 0.07 in any other frame. Time left over at a
        // loop end must therefore carry into the next loop, as when frame 15 reaches 1.05 s.
        const float advance = std::fmod(heading - previous + 360.0f, 360.0f);
        ASSERT_NEAR(advance, 360.0f * FrameSeconds, 2e-3f) << "frame " << frame;
        const Vec3 tilt = EulerFromQuat(glm::inverse(start) * part.LocalRotation());
        // Shifting by 180 around the modulo maps an angle such as 359.999 to -0.001, so a tiny
        // negative tilt is not mistaken for a full turn.
        ASSERT_NEAR(std::fmod(tilt.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
        previous = heading;
    }
    EXPECT_TRUE(spin.IsPlaying());
    EXPECT_EQ(spin.CompletedLoops(), 4);
}

TEST_F(TweenTest, LoopsRestartFromTheStartOrGoOnIncrementally)
{
    Transform& restarting = CreateTransform("Restarting");
    Transform& incremental = CreateTransform("Incremental");
    int steps = 0;
    int completions = 0;
    Tween::LocalMoveX(restarting, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3);
    Tween::LocalMoveX(incremental, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Incremental)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    FrameSeconds = 0.25f;
    Step(10); // 2.5 loops
    // Both are halfway through the third loop. The restarting one counts from 0 again, while the
    // other has two finished loops beneath it.
    EXPECT_NEAR(restarting.LocalPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(incremental.LocalPosition().x, 2.5f, 1e-5f);
    EXPECT_EQ(steps, 2);
    Step(2);
    // At 3 s the restarting tween must rest on its target rather than wrap to 0. The last loop
    // also counts as a step, and completion comes once, after all loops.
    EXPECT_EQ(restarting.LocalPosition().x, 1.0f);
    EXPECT_EQ(incremental.LocalPosition().x, 3.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ADelayWaitsBeforeTheStartValueIsReadAndOnStartRuns)
{
    Transform& part = CreateTransform();
    int starts = 0;
    Tween::LocalMoveX(part, 10.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
    FrameSeconds = 0.25f;
    Step();
    part.SetLocalPosition({4.0f, 0.0f, 0.0f}); // moved by something else during the delay
    // The delay of two frames is used up exactly here, so the tween starts with no progress and
    // the part stays at 4.
    Step();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(part.LocalPosition().x, 4.0f);
    Step();
    // Half of the way from 4 to 10. A start value read when the tween was created would have given
    // 5.
    EXPECT_NEAR(part.LocalPosition().x, 7.0f, 1e-5f);
    Step();
    EXPECT_EQ(part.LocalPosition().x, 10.0f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale)
{
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Tween::FromTo([&](float v) { scaled = v; }, 0.0f, 1.0f, 0.25f);
    const TweenHandle real = Tween::FromTo([&](float v) { unscaled = v; }, 0.0f, 1.0f, 0.25f).SetUnscaledTime();
    Time::SetTimeScale(0.0f);
    // With a time scale of 0 the scaled tween gets no time at all, while the other uses up its
    // 0.25 s of real frames.
    Step(15);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(real.IsActive());

    Time::SetTimeScale(0.5f);
    // At half speed these 15 frames count as 0.125 s, so the tween needs 15 more to finish. The
    // frames spent at scale 0 must not have counted.
    Step(15);
    EXPECT_LT(scaled, 1.0f);
    Step(15);
    EXPECT_EQ(scaled, 1.0f);
}

} // namespace
} // namespace eng::test
