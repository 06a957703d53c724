#pragma once
// A world with roads built from lists of points, for the road, follower and mesh tests.

#include "tests/support/WorldFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/path/ControlPoint.h"
#include "engine/path/Spline.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

namespace eng::test {

class RoadFixture : public WorldFixture {
protected:
    /// A road object whose children are control points at `points` (local to the road), tagged
    /// with `tags` where given (Default 0 otherwise).
    Spline& MakeRoad(const std::vector<Vec3>& points, const std::vector<int>& tags = {})
    {
        SceneObject& road = CreateObject("Road");
        Spline& spline = road.AddComponent<Spline>();
        for (std::size_t i = 0; i < points.size(); ++i) {
            SceneObject& child = road.CreateChild(fmt::format("Point{}", i));
            child.GetTransform().SetLocalPosition(points[i]);
            child.AddComponent<ControlPoint>().controlPointType = i < tags.size() ? tags[i] : 0;
        }
        spline.Refresh();
        return spline;
    }

    /// `count` + 1 points on an S-shaped double bend in the XZ plane, `radius` wide.
    static std::vector<Vec3> SBend(int count, float radius)
    {
        std::vector<Vec3> points;
        for (int i = 0; i <= count; ++i) {
            const float t = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(count);
            points.emplace_back(radius * std::sin(t), 0.0f, radius * t);
        }
        return points;
    }
};

} // namespace eng::test
