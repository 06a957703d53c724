/*
 * Moves a follower along roads built in code, either by stepping frames at a set speed or by
 * calling Move and SetAbsolutePosition directly, and checks its position, facing and reported
 * points. MakeFollower attaches a listener that appends each reported index to a list in the
 * fixture. Tests compare that whole list, so a wrong order or a duplicate fails as surely as a
 * missing point.
 */
#include "tests/engine/path/RoadFixture.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/path/PathFollower.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace eng::test {
namespace {

class PathFollowerTest : public RoadFixture {
protected:
    /// A follower on `road` that writes the index of every point it reports to `Reached`.
    PathFollower& MakeFollower(Spline& road)
    {
        PathFollower& follower = CreateObject("Runner").AddComponent<PathFollower>();
        follower.SetRoad(&road);
        // Drops the listener on the previous follower, so when a test makes several, only the
        // newest one writes to Reached.
        _reached.Dispose();
        _reached =
            follower.ControlPointReached.Subscribe([this](ControlPoint& point) { Reached.push_back(point.Index()); });
        return follower;
    }

    /// A straight road along +Z with points every 10 units from 0 to `10 * (count - 1)`.
    Spline& EvenRoad(int count)
    {
        std::vector<Vec3> points;
        for (int i = 0; i < count; ++i) {
            points.emplace_back(0.0f, 0.0f, 10.0f * static_cast<float>(i));
        }
        return MakeRoad(points);
    }

    std::vector<int> Reached;

private:
    // Declared after Reached, so it is destroyed before the list its listener writes to.
    Subscription _reached;
};

TEST_F(PathFollowerTest, ConstantSpeedCoversEqualDistancesAlongABend)
{
    // The bend spans 25 * 2π, about 157 units, in Z alone, so the 90 units travelled below stay
    // clear of its end, where clamping would shorten a step.
    Spline& road = MakeRoad(SBend(8, 25.0f));
    PathFollower& follower = MakeFollower(road);
    follower.SetSpeed(30.0f);
    Step(); // the follower starts

    // 30 / 60 = 0.5 units a frame.
    const float expectedStep = 30.0f * FrameSeconds;
    float shortest = 1e9f;
    float longest = 0.0f;
    const float startDistance = follower.AbsolutePosition();
    Vec3 previous = follower.GetTransform().Position();
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        const Vec3 now = follower.GetTransform().Position();
        const float stepLength = glm::length(now - previous);
        shortest = std::min(shortest, stepLength);
        longest = std::max(longest, stepLength);
        previous = now;
    }
    // Three seconds at 30 road units a second.
    EXPECT_NEAR(follower.AbsolutePosition() - startDistance, 90.0f, 1e-2f);
    // The world-space step (a chord of the bend) is the same every frame within a tenth of a percent.
    EXPECT_GT(shortest, expectedStep * 0.999f);
    EXPECT_LT(longest, expectedStep * 1.001f);
}

TEST_F(PathFollowerTest, SpeedIsInScaledTime)
{
    PathFollower& follower = MakeFollower(EvenRoad(11));
    follower.SetSpeed(20.0f);
    Time::SetTimeScale(0.5f);
    Step(60); // one second of real time
    // 20 units a second * 0.5 * 1 second = 10; unscaled time would give 20.
    EXPECT_NEAR(follower.AbsolutePosition(), 10.0f, 1e-3f);
}

TEST_F(PathFollowerTest, FacesAlongTheRoad)
{
    Spline& road = MakeRoad(SBend(8, 25.0f));
    PathFollower& follower = MakeFollower(road);
    follower.SetSpeed(40.0f);
    Step();
    for (int frame = 0; frame < 120; frame += 10) {
        Step(10);
        const float d = follower.AbsolutePosition();
        // A dot product above 0.9999 allows less than about 0.8 degrees between the two
        // directions.
        EXPECT_GT(glm::dot(follower.GetTransform().Forward(), road.TangentAt(d)), 0.9999f) << "at " << d;
        EXPECT_NEAR(glm::dot(follower.GetTransform().Up(), axis::Up), 1.0f, 1e-3f) << "a flat road keeps it upright";
        EXPECT_LT(glm::length(follower.GetTransform().Position() - road.PositionAt(d)), 1e-4f);
    }
}

// From is where the follower is placed and Move the signed distance it then travels. The start is
// excluded and the landing point included: 5 + 15 = 20 reports 1 and 2, while a move from 10
// leaves out point 1.
struct CrossingCase {
    std::string Name;
    float From;
    float Move;
    std::vector<int> Expected;
};

TEST_F(PathFollowerTest, ReportsEachPointPassedOnceInOrder)
{
    // Points at 0, 10, 20, ..., 50.
    const std::vector<CrossingCase> cases = {
        {"one move over three points", 5.0f, 30.0f, {1, 2, 3}},
        {"landing exactly on a point reports it", 5.0f, 15.0f, {1, 2}},
        {"starting on a point does not report it", 10.0f, 5.0f, {}},
        {"set onto a point, then past the next", 20.0f, 15.0f, {3}},
        {"backwards, in the order passed", 45.0f, -30.0f, {4, 3, 2}},
        {"past the end reports the last point", 45.0f, 100.0f, {5}},
    };
    for (const CrossingCase& c : cases) {
        SCOPED_TRACE(c.Name);
        PathFollower& follower = MakeFollower(EvenRoad(6));
        // Placing the follower reports nothing, even when it jumps over points: going to 45 skips
        // four of them, yet that last case expects only 5.
        follower.SetAbsolutePosition(c.From);
        follower.Move(c.Move);
        EXPECT_EQ(Reached, c.Expected);
        // The list belongs to the fixture, so it must be emptied before the next case.
        Reached.clear();
    }
}

TEST_F(PathFollowerTest, FrameUpdatesReportEveryPointOnceAcrossFrames)
{
    PathFollower& follower = MakeFollower(EvenRoad(6));
    follower.SetAbsolutePosition(10.0f); // set onto point 1: never reported
    follower.SetSpeed(600.0f);           // 10 units a frame: one point per frame
    Step(2);
    EXPECT_EQ(Reached, (std::vector<int>{2, 3}));
    follower.SetSpeed(1800.0f); // 30 units a frame: the last two in one frame
    // The first frame would go from 30 to 60 but stops at 50, passing points 4 and 5; the second
    // must not report the end again.
    Step(2);
    EXPECT_EQ(Reached, (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(PathFollowerTest, StopsAtTheEndOfTheRoad)
{
    PathFollower& follower = MakeFollower(EvenRoad(3));
    follower.SetSpeed(300.0f);
    // At 5 units a frame the end is reached after four frames; the other six must neither move the
    // follower nor report point 2 again.
    Step(10);
    EXPECT_TRUE(follower.IsAtEnd());
    EXPECT_FLOAT_EQ(follower.AbsolutePosition(), 20.0f);
    EXPECT_LT(glm::length(follower.GetTransform().Position() - Vec3(0, 0, 20)), 1e-4f);
    EXPECT_EQ(Reached, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(follower.Speed(), 300.0f) << "the speed is the caller's";

    follower.SetAbsolutePosition(-5.0f);
    EXPECT_FLOAT_EQ(follower.AbsolutePosition(), 0.0f) << "positions are clamped to the road";
    EXPECT_FALSE(follower.IsAtEnd());
}

TEST_F(PathFollowerTest, AListenerThatMovesTheFollowerEndsThatMovesReports)
{
    PathFollower& follower = MakeFollower(EvenRoad(6));
    // Without the jump, a move of 45 would report points 1 to 4 and finish at 45. Moving the
    // follower from inside a report drops the remaining reports, and the listener's position wins
    // over the move's own target.
    const Subscription jump = follower.ControlPointReached.Subscribe([&](ControlPoint& point) {
        if (point.Index() == 2) {
            follower.SetAbsolutePosition(0.0f);
        }
    });
    follower.Move(45.0f);
    EXPECT_EQ(Reached, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(follower.AbsolutePosition(), 0.0f);
}

TEST_F(PathFollowerTest, RefreshFollowsTheRebuiltRoad)
{
    Spline& road = EvenRoad(3);
    PathFollower& follower = MakeFollower(road);
    follower.SetAbsolutePosition(15.0f);
    road.Owner().Child(2).GetTransform().SetLocalPosition({0, 10, 20}); // the last stretch climbs
    // Keeps the distance of 15 and places the follower there on the new shape. The last stretch
    // now spans at least √(10² + 10²), about 14.1 units, so the road grows past 20.
    follower.Refresh();
    EXPECT_GT(road.Length(), 20.0f);
    EXPECT_LT(glm::length(follower.GetTransform().Position() - road.PositionAt(15.0f)), 1e-4f);
    EXPECT_EQ(follower.ControlPoints().size(), 3u);

    // Detaching empties the point list but keeps the last distance, which a speed set afterwards
    // does not change.
    follower.SetRoad(nullptr);
    EXPECT_TRUE(follower.ControlPoints().empty());
    follower.SetSpeed(100.0f);
    Step(2); // nothing to follow: stays put
    EXPECT_FLOAT_EQ(follower.AbsolutePosition(), 15.0f);
}

} // namespace
} // namespace eng::test
