#include "tests/engine/ui/ScrollFixture.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace eng::test {
namespace {

using ScrollRectTest = ScrollFixture;

// The finger's pixels become canvas units: on a half-size screen a swipe moves the content twice
// as far. Only the view's own axis moves, and the drag is announced at its start and end.
TEST_F(ScrollRectTest, DragMovesContentInCanvasUnitsAlongItsAxis)
{
    struct Case {
        const char* Name;
        IVec2 Screen;
        bool Horizontal;
        Vec2 Step;
        Vec2 Moved; // the first move only starts the drag
    };
    const Case cases[] = {
        {"row on a full-size screen", {1080, 1920}, true, {-20.0f, 7.0f}, {-100.0f, 0.0f}},
        {"row on a half-size screen", {540, 960}, true, {-20.0f, 7.0f}, {-200.0f, 0.0f}},
        {"column on a half-size screen", {540, 960}, false, {5.0f, 20.0f}, {0.0f, 200.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ScrollRect& view = MakeScrollView(c.Screen, c.Horizontal);
        int began = 0;
        int ended = 0;
        const Subscription onBegin = view.DragBegan.Subscribe([&] { ++began; });
        const Subscription onEnd = view.DragEnded.Subscribe([&] { ++ended; });
        const Vec2 start = ContentRect->AnchoredPosition;

        Swipe(ViewCentre(), c.Step, 6, false);
        EXPECT_EQ(ContentRect->AnchoredPosition - start, c.Moved);
        const int axis = c.Horizontal ? 0 : 1;
        EXPECT_NEAR(view.ScrollOffset()[axis], std::abs(c.Moved[axis]), 0.01f);
        EXPECT_TRUE(view.IsDragging());
        EXPECT_EQ(began, 1);
        EXPECT_EQ(ended, 0);

        Platform.ReleaseTouch();
        Step();
        EXPECT_FALSE(view.IsDragging());
        EXPECT_EQ(ended, 1);
        Restart();
    }
}

// Let go mid-swipe, the content glides on the same way, slower every frame, until it rests.
TEST_F(ScrollRectTest, FlingGlidesOnAndComesToRest)
{
    ScrollRect& view = MakeScrollView({1080, 1920});
    int changes = 0;
    const Subscription counting = view.ValueChanged.Subscribe([&](Vec2) { ++changes; });
    Swipe(ViewCentre(), Vec2(-30.0f, 0.0f), 6);
    EXPECT_LT(view.Velocity().x, -300.0f);

    float previous = view.ScrollOffset().x;
    float previousStep = 1e9f;
    int frames = 0;
    while (view.Velocity() != Vec2(0.0f) && frames < 600) {
        Step();
        ++frames;
        const float step = view.ScrollOffset().x - previous;
        previous = view.ScrollOffset().x;
        ASSERT_GE(step, 0.0f) << "frame " << frames; // 0 only in the frame it stops
        ASSERT_LT(step, previousStep) << "frame " << frames;
        previousStep = step;
    }
    EXPECT_GT(frames, 30);
    EXPECT_LT(frames, 600);
    const int changesAtRest = changes;
    Step(10);
    EXPECT_EQ(view.ScrollOffset().x, previous);
    EXPECT_EQ(changes, changesAtRest); // at rest, nothing more is reported
}

// One second of gliding keeps `DecelerationRate` of the speed and covers the integral of the
// decaying speed, v0 (1 - r) / -ln r, on real time whatever the game's time scale.
TEST_F(ScrollRectTest, GlideDeceleratesByTheRatePerSecondOnRealTime)
{
    struct Case {
        const char* Name;
        float TimeScale;
        bool Inertia;
        float VelocityAfter;
        float Moved;
    };
    const float glide = -600.0f * (1.0f - 0.135f) / -std::log(0.135f);
    const Case cases[] = {
        {"gliding", 1.0f, true, -600.0f * 0.135f, glide},
        {"gliding in a paused game", 0.0f, true, -600.0f * 0.135f, glide},
        {"without inertia it stops at once", 1.0f, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ScrollRect& view = MakeScrollView({1080, 1920});
        view.Inertia = c.Inertia;
        view.SetScrollOffset(Vec2(1000.0f, 0.0f));
        Time::SetTimeScale(c.TimeScale);
        const float start = ContentRect->AnchoredPosition.x;
        view.SetVelocity(Vec2(-600.0f, 0.0f));
        Step(60);
        EXPECT_NEAR(view.Velocity().x, c.VelocityAfter, 2.0f);
        EXPECT_NEAR(ContentRect->AnchoredPosition.x - start, c.Moved, std::abs(c.Moved) * 0.03f + 0.01f);
        Restart();
    }
}

// Pulled 300 pixels past its start: an elastic content follows less and less and springs back
// once let go; a clamped one never leaves; an unrestricted one stays where it was left.
TEST_F(ScrollRectTest, EndsAreElasticClampedOrOpen)
{
    struct Case {
        const char* Name;
        ScrollMovement Movement;
        float MinOvershoot, MaxOvershoot; // while held
        float Rest;                       // one second after letting go
    };
    const Case cases[] = {
        {"elastic", ScrollMovement::Elastic, 50.0f, 250.0f, 0.0f},
        {"clamped", ScrollMovement::Clamped, 0.0f, 0.0f, 0.0f},
        {"unrestricted", ScrollMovement::Unrestricted, 300.0f, 300.0f, 300.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ScrollRect& view = MakeScrollView({1080, 1920});
        view.Movement = c.Movement;
        view.Inertia = false; // the spring alone
        Swipe(ViewCentre(), Vec2(20.0f, 0.0f), 16, false);
        const float overshoot = -view.ScrollOffset().x;
        EXPECT_GE(overshoot, c.MinOvershoot - 0.01f);
        EXPECT_LE(overshoot, c.MaxOvershoot + 0.01f);
        Platform.ReleaseTouch();
        Step(60);
        EXPECT_NEAR(-view.ScrollOffset().x, c.Rest, 0.01f);
        EXPECT_EQ(view.Velocity(), Vec2(0.0f));
        Restart();
    }
}

// A fling into the far end runs past it and is brought back to rest exactly at the end.
TEST_F(ScrollRectTest, FlingPastTheEndSpringsBackToIt)
{
    ScrollRect& view = MakeScrollView({1080, 1920});
    view.SetScrollOffset(Vec2(1900.0f, 0.0f)); // the end is at 2000
    view.SetVelocity(Vec2(-3000.0f, 0.0f));
    float furthest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        Step();
        furthest = std::max(furthest, view.ScrollOffset().x);
    }
    EXPECT_GT(furthest, 2050.0f);
    EXPECT_NEAR(view.ScrollOffset().x, 2000.0f, 0.01f);
    EXPECT_EQ(view.Velocity(), Vec2(0.0f));
}

// The normalized position runs from the start (0) to the end (1) of either axis, a row from its
// left and a column from its top; setting it reports the move once, setting it again not at all.
TEST_F(ScrollRectTest, NormalizedPositionRunsFromStartToEnd)
{
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "row" : "column");
        ScrollRect& view = MakeScrollView({540, 960}, horizontal);
        std::vector<Vec2> reports;
        const Subscription recording = view.ValueChanged.Subscribe([&](Vec2 value) { reports.push_back(value); });
        const int axis = horizontal ? 0 : 1;
        const float range = 3000.0f - ViewSize[axis];
        Vec2 wanted(0.0f);
        wanted[axis] = 0.25f;

        view.SetNormalizedPosition(wanted);
        EXPECT_NEAR(view.ScrollOffset()[axis], 0.25f * range, 0.01f);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NEAR(reports[0][axis], 0.25f, 1e-4f);
        view.SetNormalizedPosition(wanted);
        Step();
        EXPECT_EQ(reports.size(), 1u);
        EXPECT_NEAR(view.NormalizedPosition()[axis], 0.25f, 1e-4f);
        EXPECT_EQ(view.ContentSize()[axis], 3000.0f);
        EXPECT_EQ(view.ViewportSize(), ViewSize);
        Restart();
    }
}

} // namespace
} // namespace eng::test
