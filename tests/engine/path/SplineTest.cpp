/*
 * Checks how a spline turns its control points into a curve measured by distance. Straight roads
 * and a half circle compare lengths, positions and tangents with known geometry, a hand-built
 * object shows which children count as points and when edits are seen, and degenerate roads must
 * still give finite positions and unit tangents. Cached measurements follow a moved point once
 * Refresh has run.
 */
#include "tests/engine/path/RoadFixture.h"

#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace eng::test {
namespace {

using SplineTest = RoadFixture;

// Named list of road points; the degenerate cases below use it too, so the points need not form a
// line.
struct StraightCase {
    std::string Name;
    std::vector<Vec3> Points;
};

TEST_F(SplineTest, StraightRoadMeasuresItsLengthAndItsPointsDistances)
{
    // The diagonal runs through steps of (3, 4) and (6, 8), so its points lie at distances 0, 5
    // and 15. The uneven spacing catches a curve parametrised by point index instead of by
    // distance.
    const std::vector<StraightCase> cases = {
        {"two points", {{0, 0, 0}, {0, 0, 10}}},
        {"uneven collinear points", {{0, 0, 0}, {0, 0, 1}, {0, 0, 7}, {0, 0, 7.5f}, {0, 0, 30}}},
        {"diagonal", {{1, 2, 3}, {4, 6, 3}, {10, 14, 3}}},
    };
    for (const StraightCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Spline& road = MakeRoad(c.Points);
        const Vec3 start = c.Points.front();
        const Vec3 direction = glm::normalize(c.Points.back() - start);
        EXPECT_NEAR(road.Length(), glm::length(c.Points.back() - start), 1e-3f);
        for (std::size_t i = 0; i < c.Points.size(); ++i) {
            EXPECT_NEAR(road.ControlPoints()[i]->Distance(), glm::length(c.Points[i] - start), 1e-3f);
            EXPECT_EQ(road.ControlPoints()[i]->Index(), static_cast<int>(i));
        }
        // Arc-length parametrised: a distance along the road is that far along the line.
        for (const float fraction : {0.1f, 0.37f, 0.5f, 0.93f}) {
            // On the uneven road of length 30, a fraction of 0.37 gives 11.1, which lies in the
            // last segment (7.5 to 30) although it is well before the middle.
            const float d = fraction * road.Length();
            EXPECT_LT(glm::length(road.PositionAt(d) - (start + direction * d)), 1e-3f) << "at " << d;
            EXPECT_GT(glm::dot(road.TangentAt(d), direction), 0.9999f) << "at " << d;
        }
    }
}

TEST_F(SplineTest, CurvePassesThroughEveryPointAndMeasuresTheArc)
{
    // Points on a half circle of radius 20: the curve's length is close to the arc's.
    std::vector<Vec3> points;
    constexpr int Count = 12;
    // The bound is inclusive: 12 steps of 15 degrees need 13 points to reach both ends of the half
    // circle.
    for (int i = 0; i <= Count; ++i) {
        const float a = glm::pi<float>() * static_cast<float>(i) / Count;
        points.emplace_back(20.0f * std::cos(a), 0.0f, 20.0f * std::sin(a));
    }
    const Spline& road = MakeRoad(points);
    // The arc is about 62.83 long, and the curve may differ from it by half a percent, about 0.31.
    EXPECT_NEAR(road.Length(), glm::pi<float>() * 20.0f, 0.005f * glm::pi<float>() * 20.0f);
    // Starts below zero so that the first point, at distance 0, passes the strictly increasing
    // check.
    float previous = -1.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float d = road.ControlPoints()[i]->Distance();
        EXPECT_GT(d, previous);
        previous = d;
        EXPECT_LT(glm::length(road.PositionAt(d) - points[i]), 1e-3f) << "point " << i;
    }
    // Halfway along a symmetric arc is its top, heading in -X.
    EXPECT_LT(glm::length(road.PositionAt(road.Length() / 2) - Vec3(0, 0, 20)), 0.05f);
    EXPECT_GT(glm::dot(road.TangentAt(road.Length() / 2), Vec3(-1, 0, 0)), 0.999f);
}

TEST_F(SplineTest, PointsAreTheChildrenWithControlPointsInWorldSpace)
{
    SceneObject& object = CreateObject("Road");
    object.GetTransform().SetPosition({100, 0, 0});
    object.GetTransform().SetEulerAngles({0, 90, 0}); // the road's +Z is world +X
    Spline& road = object.AddComponent<Spline>();
    object.CreateChild("A").AddComponent<ControlPoint>();
    // Has no ControlPoint component, so the road must skip it and count three points, not four.
    object.CreateChild("Decoration");
    SceneObject& b = object.CreateChild("B");
    b.GetTransform().SetLocalPosition({0, 0, 10});
    // Two points share type 2, so the first and last lookups must return different ones.
    b.AddComponent<ControlPoint>().controlPointType = 2;
    SceneObject& c = object.CreateChild("C");
    c.GetTransform().SetLocalPosition({0, 0, 20});
    c.AddComponent<ControlPoint>().controlPointType = 2;

    // Usable without an explicit refresh, in the frame it was made.
    ASSERT_EQ(road.ControlPoints().size(), 3u);
    EXPECT_NEAR(road.Length(), 20.0f, 1e-3f);
    // Five units along local +Z become +X after the turn, and the object's position adds 100,
    // giving (105, 0, 0).
    EXPECT_LT(glm::length(road.PositionAt(5) - Vec3(105, 0, 0)), 1e-3f);
    EXPECT_EQ(road.FirstControlPoint(2), b.GetComponent<ControlPoint>());
    EXPECT_EQ(road.LastControlPoint(2), c.GetComponent<ControlPoint>());
    EXPECT_EQ(road.FirstControlPoint(3), nullptr);

    // Moving a point is seen after a refresh, which bumps the version.
    const auto version = road.Version();
    c.GetTransform().SetLocalPosition({0, 0, 30});
    road.Refresh();
    EXPECT_GT(road.Version(), version);
    EXPECT_NEAR(road.Length(), 30.0f, 1e-3f);
    // The refresh also rewrites the distance stored in the control point itself, not just the
    // road's total.
    EXPECT_NEAR(c.GetComponent<ControlPoint>()->Distance(), 30.0f, 1e-3f);
}

TEST_F(SplineTest, DegenerateRoadsGiveFiniteAnswers)
{
    const std::vector<StraightCase> cases = {
        {"no points", {}},
        {"one point", {{3, 0, 4}}},
        {"two points in one place", {{1, 0, 1}, {1, 0, 1}}},
        {"a doubled point mid-road", {{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {5, 0, 10}}},
    };
    for (const StraightCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Spline& road = MakeRoad(c.Points);
        // The distances include one before the start and one past the end. On a road of zero
        // length they shrink to -1, 0 and 1, where there is no direction to derive a tangent from,
        // yet a unit vector is still expected.
        for (const float d : {-1.0f, 0.0f, 0.5f * road.Length(), road.Length(), road.Length() + 1.0f}) {
            const Vec3 p = road.PositionAt(d);
            const Vec3 t = road.TangentAt(d);
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
            EXPECT_NEAR(glm::length(t), 1.0f, 1e-4f);
        }
        // The road without points has no first point to compare with, and calling front() on an
        // empty vector is undefined.
        if (!c.Points.empty()) {
            EXPECT_LT(glm::length(road.PositionAt(0) - c.Points.front()), 1e-4f);
        }
    }
}

} // namespace
} // namespace eng::test
