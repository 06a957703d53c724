/*
 * Drives running tweens through their handles and checks what remains once they are paused,
 * killed, rewound, restarted or cut off from the thing they act on. Each case starts tweens, moves
 * time on with Step, then reads the animated value, the handle's state and often a completion
 * counter. A frame here is 1/60 s, so Step(30) is half a second and brings a linear one-second
 * tween to its middle. Callbacks capture the case's locals by reference, so those locals have to
 * outlive any frame in which the tween can still run.
 */
#include "tests/engine/tween/TweenFixture.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace eng::test {
namespace {

using TweenControlTest = TweenFixture;

TEST_F(TweenControlTest, PauseKeepsProgressAndPlayGoesOnFromThere)
{
    float value = 0.0f;
    TweenHandle tween = Tween::FromTo([&](float v) { value = v; }, 0.0f, 10.0f, 1.0f).SetEase(Ease::Linear);
    Step(30);
    EXPECT_NEAR(value, 5.0f, 1e-4f);

    tween.Pause();
    Step(60);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());

    tween.Play();
    // The pause must not count as elapsed time: 30 frames before it and 29 after make 59/60 s,
    // just short of the end. The next frame completes the second.
    Step(29);
    EXPECT_LT(value, 10.0f);
    Step();
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenControlTest, KillLeavesTheValueWhereItIsAndKillWithCompleteJumpsToTheEnd)
{
    // Both passes stop at 0.5 s, where the value is 5. Plain Kill leaves it there without a
    // completion, while Kill(true) writes 10 and runs OnComplete once. The 60 further frames
    // outlast the tween's full second, so a late write or second completion would show.
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "Kill(true)" : "Kill()");
        float value = 0.0f;
        int completions = 0;
        TweenHandle tween =
            Tween::FromTo([&](float v) { value = v; }, 0.0f, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
                ++completions;
            });
        Step(30);
        tween.Kill(complete);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(completions, complete ? 1 : 0);
        if (complete) {
            EXPECT_EQ(value, 10.0f);
        } else {
            EXPECT_NEAR(value, 5.0f, 1e-4f);
        }
        const float left = value;
        Step(60);
        EXPECT_EQ(value, left);
        EXPECT_EQ(completions, complete ? 1 : 0);
    }
}

TEST_F(TweenControlTest, KillWithCompleteOfAnIncrementalTweenEndsWhereItsLastLoopWould)
{
    Transform& part = CreateTransform();
    // Each incremental loop begins where the previous one ended, so three loops of 1 starting from
    // 0 end at 3. The kill comes in the first loop, and stopping at that loop's own target would
    // give 1.
    TweenHandle tween = Tween::LocalMoveX(part, 1.0f, 1.0f).SetLoops(3, LoopType::Incremental);
    Step(10);
    tween.Kill(true);
    EXPECT_EQ(part.LocalPosition().x, 3.0f);
}

TEST_F(TweenControlTest, RewindPutsTheStartBackAndPausesAndRestartPlaysFromTheStart)
{
    Transform& button = CreateTransform("Button");
    TweenHandle pulse = Tween::Scale(button, 1.2f, 0.5f).SetLoops(-1);
    Step(10);
    // Without a visible change first, the check after Rewind would pass even if Rewind did
    // nothing.
    ASSERT_NE(button.LocalScale(), Vec3(1.0f));

    pulse.Rewind();
    EXPECT_EQ(button.LocalScale(), Vec3(1.0f));
    EXPECT_FALSE(pulse.IsPlaying());
    Step(10);
    EXPECT_EQ(button.LocalScale(), Vec3(1.0f));

    pulse.Play();
    Step(10);
    const Vec3 afterTen = button.LocalScale();
    pulse.Restart();
    // A loop lasts 30 frames, so ten frames after a true restart give exactly the scale seen
    // before. Going on from frame 10 would give the scale of frame 20 instead.
    Step(10);
    EXPECT_EQ(button.LocalScale(), afterTen);
}

TEST_F(TweenControlTest, ATweenDiesWithTheObjectItMovesWithoutCompleting)
{
    SceneObject& doomed = CreateObject("Doomed");
    int completions = 0;
    const TweenHandle move =
        Tween::LocalMove(doomed.GetTransform(), {5.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++completions; });
    Step(30);
    World().Destroy(doomed);
    Step(); // destroyed (and freed) in this frame
    EXPECT_FALSE(move.IsActive());
    Step(60);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenControlTest, ATweenTiedToAComponentOrLinkedToOneDiesWithIt)
{
    auto& holder = CreateObject("Holder").AddComponent<ValueHolder>();
    int completions = 0;
    const TweenHandle value =
        Tween::To(
            holder, [&holder] { return holder.Value; }, [&holder](float v) { holder.Value = v; }, 1.0f, 1.0f)
            .OnComplete([&] { ++completions; });

    Transform& part = CreateTransform();
    auto& owner = part.Owner().AddComponent<ValueHolder>();
    // The link is to a component beside the Transform on the same object. Destroying that
    // component must end the tween although its target is still alive.
    const TweenHandle linked = Tween::LocalMoveX(part, 5.0f, 1.0f).SetLink(owner).OnComplete([&] { ++completions; });
    Step(30);

    World().Destroy(holder);
    World().Destroy(owner);
    // Read before the next Step, so even the frame that carries out the destruction may not move
    // the part.
    const float left = part.LocalPosition().x;
    Step(60);
    EXPECT_FALSE(value.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(part.LocalPosition().x, left); // the part itself lives on, untouched
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenControlTest, HandlesStaySafeAfterTheirTweenIsGone)
{
    TweenHandle none;
    none.Kill();
    none.Pause();
    EXPECT_FALSE(none.IsActive());

    float value = 0.0f;
    TweenHandle finished = Tween::FromTo([&](float v) { value = v; }, 0.0f, 1.0f, 0.1f);
    TweenHandle killed = Tween::FromTo([&](float v) { value = v; }, 0.0f, 1.0f, 1.0f);
    SequenceHandle reset = Tween::Sequence();
    Step(10);
    killed.Kill();
    TweenManager::Reset();

    // The three handles lost their tweens in different ways: one ran out after 0.1 s, one was
    // killed, and the sequence was dropped by the manager's reset. The cast gives the braced list
    // a single pointer type.
    for (TweenHandle* handle : {&finished, &killed, static_cast<TweenHandle*>(&reset)}) {
        EXPECT_FALSE(handle->IsActive());
        EXPECT_FALSE(handle->IsPlaying());
        handle->Pause();
        handle->Play();
        handle->Restart();
        handle->Kill(true);
        // Setters on a dead handle must still chain, and the callback given here must not run in
        // the frames that follow.
        handle->SetEase(Ease::Linear).SetLoops(2).OnComplete([] { FAIL(); });
    }
    reset.Append(Tween::FromTo([&](float v) { value = v; }, 5.0f, 6.0f, 1.0f)).AppendInterval(1.0f);
    Step(10);
    EXPECT_FALSE(reset.IsActive());
}

TEST_F(TweenControlTest, ACallbackThatThrowsIsLoggedAndTheTweenStillEnds)
{
    const TweenHandle tween =
        Tween::FromTo([](float) {}, 0.0f, 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("broken handler"); });
    Step(10);
    EXPECT_TRUE(HasLogLine(LogLevel::Error, "broken handler"));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenControlTest, TweensLeftByAFinishedWorldAreDroppedWhenTheNextWorldTweens)
{
    int oldWrites = 0;
    Tween::FromTo([&](float) { ++oldWrites; }, 0.0f, 1.0f, 10.0f);
    Step();
    DestroyWorld();

    eng::World next;
    next.CreateScene("Game");
    float value = 0.0f;
    Tween::FromTo([&](float v) { value = v; }, 0.0f, 1.0f, 10.0f);
    // Counted before the new world has stepped, so the old 10 s tween must already be gone once
    // the new one has been created.
    EXPECT_EQ(TweenManager::Count(), 1u);
    next.Step(0.5f);
    EXPECT_EQ(oldWrites, 1);
    EXPECT_GT(value, 0.0f);
}

TEST_F(TweenControlTest, RunningTweensStepWithoutAllocating)
{
    std::vector<Transform*> parts;
    // Twenty parts in four groups of five, so no two groups drive the same Transform: indices 0-4
    // move, 5-9 spin, 10-14 scale and 15-19 run sequences.
    for (int i = 0; i < 20; ++i) {
        parts.push_back(&CreateTransform("Part" + std::to_string(i)));
    }
    int callbacks = 0;
    for (int i = 0; i < 5; ++i) {
        Tween::LocalMove(*parts[i], {1.0f, 2.0f, 3.0f}, 0.3f).SetLoops(-1, LoopType::Incremental);
        Tween::LocalRotateBy(*parts[5 + i], {0.0f, 360.0f, 0.0f}, 0.4f).SetEase(Ease::Linear).SetLoops(-1);
        Tween::Scale(*parts[10 + i], 2.0f, 0.2f).SetLoops(-1).OnStepComplete([&] { ++callbacks; });
        SequenceHandle sequence = Tween::Sequence();
        sequence.Append(Tween::LocalMoveX(*parts[15 + i], 2.0f, 0.2f))
            .Join(Tween::LocalRotate(*parts[15 + i], {0.0f, 180.0f, 0.0f}, 0.2f))
            .AppendInterval(0.1f)
            .AppendCallback([&] { ++callbacks; })
            .Append(Tween::LocalMoveX(*parts[15 + i], 0.0f, 0.1f).SetEase(Ease::OutBounce))
            .SetLoops(-1);
    }
    Step(2); // first steps read the start values
    {
        const sightrun::test::AllocationScope scope;
        // Two seconds cover several loops of every tween, the longest cycle being 0.4 s, so loop
        // ends, callbacks and sequence restarts are measured along with plain steps.
        Step(120);
        EXPECT_EQ(scope.Count(), 0u);
    }
    EXPECT_GT(callbacks, 0);
}

} // namespace
} // namespace eng::test
