/*
 * Builds sequences of tweens, waits and callbacks, advances the world by a known number of frames
 * and compares the moved objects and the callbacks made with a timeline worked out by hand.
 * FrameSeconds sets the length of a frame, and Step runs one or more of them. Looping, nesting,
 * early ends and the destruction of a target are each checked this way. Changing a duration or a
 * frame length means working out the step counts again.
 */
#include "tests/engine/tween/TweenFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace eng::test {
namespace {

using ::testing::ElementsAre;
using SequenceTest = TweenFixture;

TEST_F(SequenceTest, JoinRunsBesideTheTweenBeforeItAndAppendWaitsForTheLongerOfThem)
{
    Transform& part = CreateTransform();
    int completions = 0;
    const SequenceHandle sequence = Tween::Sequence()
                                        .Append(Tween::LocalMoveX(part, 4.0f, 1.0f).SetEase(Ease::Linear))
                                        .Join(Tween::Scale(part, 3.0f, 0.5f).SetEase(Ease::Linear))
                                        .Append(Tween::LocalMoveX(part, 0.0f, 0.5f).SetEase(Ease::Linear))
                                        .OnComplete([&] { ++completions; });
    // A quarter of a second is exact in binary, so frames fall precisely on the ends at 0.5, 1.0
    // and 1.5 s, and the values there can be compared exactly.
    FrameSeconds = 0.25f;
    Step();
    EXPECT_NEAR(part.LocalPosition().x, 1.0f, 1e-5f);
    // Halfway through its 0.5 s the scale has gone from 1 to 2 on its way to 3, while the move has
    // done only a quarter of its 4 units.
    EXPECT_NEAR(part.LocalScale().x, 2.0f, 1e-5f);
    Step();
    EXPECT_NEAR(part.LocalPosition().x, 2.0f, 1e-5f);
    EXPECT_EQ(part.LocalScale(), Vec3(3.0f));
    Step(2);
    EXPECT_EQ(part.LocalPosition().x, 4.0f); // the last move starts from where the first ended
    // At 1.25 s the move back has run half of its 0.5 s, so x is halfway from 4 to 0.
    Step();
    EXPECT_NEAR(part.LocalPosition().x, 2.0f, 1e-5f);
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_EQ(part.LocalPosition().x, 0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, CallbacksRunOnceEachWhenThePlayheadPassesThemInEveryLoop)
{
    std::vector<std::string> calls;
    // The callback at 0.2 is added after the one at 0.5 but must run before it: the position in
    // time counts, not the order of the calls.
    Tween::Sequence()
        .InsertCallback(0.0f, [&] { calls.push_back("at 0"); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { calls.push_back("at 0.5"); })
        .InsertCallback(0.2f, [&] { calls.push_back("at 0.2"); })
        .AppendInterval(0.5f)
        .SetLoops(2)
        .OnStepComplete([&] { calls.push_back("loop"); })
        .OnComplete([&] { calls.push_back("complete"); });
    // The frame from 0.9 to 1.2 s ends the first loop and begins the second, so "loop" must come
    // before the next "at 0". Both loops are over at 2 s, and the frames up to 3 s must add
    // nothing.
    FrameSeconds = 0.3f; // several callbacks fall inside one frame
    Step(10);
    EXPECT_THAT(calls, ElementsAre("at 0", "at 0.2", "at 0.5", "loop", "at 0", "at 0.2", "at 0.5", "loop", "complete"));
}

TEST_F(SequenceTest, ARestartedLoopRewindsToTheValuesTheSequenceFirstFound)
{
    // A jaw: open to x 2, slam shut with a bounce, wait; without end.
    Transform& jaw = CreateTransform("Jaw");
    const SequenceHandle jaws = Tween::Sequence()
                                    .Append(Tween::LocalMoveX(jaw, 2.0f, 0.5f))
                                    .Append(Tween::LocalMoveX(jaw, 0.0f, 0.3f).SetEase(Ease::OutBounce))
                                    .AppendInterval(0.2f)
                                    .SetLoops(-1);
    // A loop lasts 0.5 + 0.3 + 0.2 = 1 s, or ten frames. The first is recorded, two run unobserved
    // and the fourth is compared frame by frame, which makes the four completed loops.
    FrameSeconds = 0.1f;
    std::vector<float> firstLoop;
    for (int i = 0; i < 10; ++i) {
        Step();
        firstLoop.push_back(jaw.LocalPosition().x);
    }
    Step(20);
    for (int i = 0; i < 10; ++i) {
        Step();
        EXPECT_NEAR(jaw.LocalPosition().x, firstLoop[static_cast<std::size_t>(i)], 1e-5f) << "step " << i;
    }
    EXPECT_EQ(jaws.CompletedLoops(), 4);
}

// Angle in degrees between two rotations, from 0 to 180. The dot product of unit quaternions is
// the cosine of half the angle: 0.7071 gives 45, doubled to 90. The absolute value is needed
// because q and -q are the same rotation, and the minimum because rounding could lift the dot
// product above 1, where acos gives NaN.
float TurnFrom(const Quat& from, const Quat& to)
{
    return glm::degrees(2.0f * std::acos(std::min(1.0f, glm::abs(glm::dot(from, to)))));
}

TEST_F(SequenceTest, AStepwiseHalfTurnLoopsSeamlessly)
{
    // Wait, turn to 180 degrees, wait, turn to 360: with a half turn the second stop is the start,
    // and each loop must begin from that start (not from where its second turn began).
    Transform& part = CreateTransform();
    const Quat start = part.LocalRotation();
    const Quat half = QuatFromEuler({0.0f, 180.0f, 0.0f});
    Tween::Sequence()
        .AppendInterval(0.5f)
        .Append(Tween::LocalRotate(part, {0.0f, 180.0f, 0.0f}, 1.0f))
        .AppendInterval(0.5f)
        .Append(Tween::LocalRotate(part, {0.0f, 360.0f, 0.0f}, 1.0f))
        .SetLoops(-1);
    FrameSeconds = 0.25f;
    // One loop is 3 s, or twelve frames. After 1 s the first turn is half done in time, and
    // OutQuad has then covered 0.75 of 180 degrees, which is 135.
    Step(4);
    EXPECT_NEAR(TurnFrom(start, part.LocalRotation()), 135.0f, 1e-2f); // OutQuad at half time
    Step(2);
    EXPECT_NEAR(TurnFrom(half, part.LocalRotation()), 0.0f, 1e-2f);
    Step(6);
    EXPECT_NEAR(TurnFrom(start, part.LocalRotation()), 0.0f, 1e-2f); // end of the first loop
    Step(2);
    EXPECT_NEAR(TurnFrom(start, part.LocalRotation()), 0.0f, 1e-2f); // the second loop's wait
    // One second into the second loop: the same 135 degrees as in the first, measured from the
    // same start.
    Step(2);
    EXPECT_NEAR(TurnFrom(start, part.LocalRotation()), 135.0f, 1e-2f);
}

TEST_F(SequenceTest, TweensInsideASequenceAreControlledThroughItOnly)
{
    Transform& part = CreateTransform();
    TweenHandle started = Tween::LocalMoveZ(part, 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(); // `started` has run a frame on its own
    TweenHandle nested = Tween::LocalMoveX(part, 1.0f, 1.0f).SetEase(Ease::Linear);
    // `nested` has not run yet and is taken in. `started` has, so it is refused with a warning and
    // goes on by itself.
    SequenceHandle sequence = Tween::Sequence().Append(nested).Join(started);

    nested.Pause();
    nested.Kill();
    EXPECT_TRUE(HasLogLine(LogLevel::Warning, "use the sequence"));
    EXPECT_TRUE(HasLogLine(LogLevel::Warning, "already started"));
    EXPECT_TRUE(nested.IsActive());
    // Thirty frames are 0.5 s. `nested` stands at exactly half, so neither the Pause nor the Kill
    // above had any effect on it.
    Step(30);
    EXPECT_NEAR(part.LocalPosition().x, 0.5f, 1e-4f);
    EXPECT_GT(part.LocalPosition().z, 0.5f); // ran on alone, one frame ahead
    EXPECT_TRUE(nested.IsPlaying());

    // From here the nested tween follows its sequence, first into the pause and then to its end.
    sequence.Pause();
    EXPECT_FALSE(nested.IsPlaying());
    sequence.Kill();
    EXPECT_FALSE(nested.IsActive());
}

TEST_F(SequenceTest, ASequenceDiesWithAnObjectItsTweensMoveEvenWhileWaiting)
{
    SceneObject& doomed = CreateObject("Doomed");
    std::vector<std::string> calls;
    const SequenceHandle sequence = Tween::Sequence()
                                        .Append(Tween::LocalMoveX(doomed.GetTransform(), 1.0f, 0.2f))
                                        .AppendInterval(1.0f)
                                        .AppendCallback([&] { calls.push_back("callback"); })
                                        .OnComplete([&] { calls.push_back("complete"); });
    // At 0.5 s the move has been over since 0.2 s and no tween is running, yet the sequence must
    // still notice the loss of the object.
    Step(30); // past the move, waiting
    World().Destroy(doomed);
    // Up to 1.5 s, past the 1.2 s at which the callback was due, so the empty list does not just
    // mean that it was too early.
    Step(60);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(calls.empty());
}

TEST_F(SequenceTest, KillWithCompleteRunsEverythingLeftToTheEnd)
{
    Transform& part = CreateTransform();
    std::vector<std::string> calls;
    SequenceHandle sequence =
        Tween::Sequence()
            .Append(Tween::LocalMoveX(part, 1.0f, 0.5f).OnComplete([&] { calls.push_back("first"); }))
            .Append(Tween::Scale(part, 2.0f, 0.5f).OnComplete([&] { calls.push_back("second"); }))
            .AppendCallback([&] { calls.push_back("callback"); })
            .OnComplete([&] { calls.push_back("sequence"); });
    // Ten frames are about 0.17 s: the first move is under way and the scale has not begun, so
    // Kill has to finish one tween and run the other from its start.
    Step(10);
    sequence.Kill(true);
    EXPECT_EQ(part.LocalPosition().x, 1.0f);
    EXPECT_EQ(part.LocalScale(), Vec3(2.0f));
    EXPECT_THAT(calls, ElementsAre("first", "second", "callback", "sequence"));
}

TEST_F(SequenceTest, OverlappingPulsesOfOneObjectBothEndAtItsInitialScale)
{
    Transform& part = CreateTransform();
    const Vec3 initial = part.LocalScale();
    int completions = 0;
    // One pulse is two loops of 0.5 s. Its last tween names the initial scale as target, so the
    // end does not depend on the scale the pulse found when it started.
    auto pulse = [&] {
        Tween::Sequence()
            .Append(Tween::Scale(part, Vec3(1.5f), 0.25f))
            .Append(Tween::Scale(part, initial, 0.25f))
            .SetLoops(2)
            .OnComplete([&] { ++completions; });
    };
    pulse();
    Step(18); // 0.3 s
    // Starts while the first pulse is scaling back down, so this one begins from a scale other
    // than the initial one.
    pulse();
    Step(42); // the first ends at 1 s
    EXPECT_EQ(completions, 1);
    // The second pulse started at frame 18 and needs 60, so it ends at frame 78: 18 + 42 + 18.
    Step(18);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(part.LocalScale(), initial);
}

} // namespace
} // namespace eng::test
