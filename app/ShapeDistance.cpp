#include "app/ShapeDistance.h"

#include <algorithm>
#include <cmath>

namespace sightrun::app {

namespace {

using eng::Vec3;

/// Narrowing steps of the search along a segment for its point nearest a box, each keeping two
/// thirds of the span, and the span (as a share of the segment) at which it stops early.
constexpr int NearestPointSteps = 24;
constexpr float NearestPointPrecision = 1e-4f;

/// Distance from `p` (in the box's frame, relative to its centre) to the box.
float PointBoxDistance(const Vec3& p, const Vec3& halfExtents)
{
    const Vec3 outside = glm::max(glm::abs(p) - halfExtents, Vec3(0.0f));
    return glm::length(outside);
}

} // namespace

float WorldShape::BoundingRadius() const
{
    if (IsBox) {
        return glm::length(HalfExtents);
    }
    return 0.5f * glm::length(Core.B - Core.A) + Radius;
}

WorldShape PlaceShape(const eng::ColliderShape& shape, const eng::Mat4& localToWorld)
{
    WorldShape placed;
    Vec3 scale{0.0f};
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3 column(localToWorld[axis]);
        scale[axis] = glm::length(column);
        placed.Axes[axis] = scale[axis] > 0.0f ? column / scale[axis] : Vec3(0.0f);
    }
    placed.Center = Vec3(localToWorld * eng::Vec4(shape.Center, 1.0f));
    switch (shape.Kind) {
    case eng::ColliderShapeKind::Box:
        placed.IsBox = true;
        placed.HalfExtents = 0.5f * glm::abs(shape.Size) * scale;
        placed.Core = {placed.Center, placed.Center};
        break;
    case eng::ColliderShapeKind::Sphere:
        placed.Radius = shape.Radius * std::max({scale.x, scale.y, scale.z});
        placed.Core = {placed.Center, placed.Center};
        break;
    case eng::ColliderShapeKind::Capsule: {
        const int along = std::clamp(shape.Direction, 0, 2);
        float across = 0.0f;
        for (int axis = 0; axis < 3; ++axis) {
            if (axis != along) {
                across = std::max(across, scale[axis]);
            }
        }
        placed.Radius = shape.Radius * across;
        const float half = std::max(0.0f, 0.5f * shape.Height * scale[along] - placed.Radius);
        placed.Core = {placed.Center - half * placed.Axes[along], placed.Center + half * placed.Axes[along]};
        break;
    }
    }
    return placed;
}

float SegmentDistance(const Segment& a, const Segment& b)
{
    // Closest points of two segments (after Ericson, Real-Time Collision Detection, 5.1.9).
    const Vec3 d1 = a.B - a.A;
    const Vec3 d2 = b.B - b.A;
    const Vec3 r = a.A - b.A;
    const float aa = glm::dot(d1, d1);
    const float ee = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    constexpr float Epsilon = 1e-8f;
    float s = 0.0f;
    float t = 0.0f;
    if (aa <= Epsilon && ee <= Epsilon) {
        return glm::length(r);
    }
    if (aa <= Epsilon) {
        t = std::clamp(f / ee, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (ee <= Epsilon) {
            s = std::clamp(-c / aa, 0.0f, 1.0f);
        } else {
            const float bb = glm::dot(d1, d2);
            const float denominator = aa * ee - bb * bb;
            s = denominator > Epsilon ? std::clamp((bb * f - c * ee) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (bb * s + f) / ee;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / aa, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((bb - c) / aa, 0.0f, 1.0f);
            }
        }
    }
    return glm::length((a.A + s * d1) - (b.A + t * d2));
}

float Distance(const Segment& segment, const WorldShape& shape)
{
    if (!shape.IsBox) {
        return std::max(0.0f, SegmentDistance(segment, shape.Core) - shape.Radius);
    }
    // The distance to a box along a segment is convex in the segment's parameter, so a ternary
    // search finds its minimum.
    const auto local = [&](const Vec3& p) {
        const Vec3 d = p - shape.Center;
        return Vec3(glm::dot(d, shape.Axes[0]), glm::dot(d, shape.Axes[1]), glm::dot(d, shape.Axes[2]));
    };
    const Vec3 a = local(segment.A);
    const Vec3 b = local(segment.B);
    const auto at = [&](float t) { return PointBoxDistance(a + t * (b - a), shape.HalfExtents); };
    float low = 0.0f;
    float high = 1.0f;
    for (int step = 0; step < NearestPointSteps && high - low > NearestPointPrecision; ++step) {
        const float m1 = low + (high - low) / 3.0f;
        const float m2 = high - (high - low) / 3.0f;
        if (at(m1) <= at(m2)) {
            high = m2;
        } else {
            low = m1;
        }
    }
    return std::min({at(0.5f * (low + high)), at(0.0f), at(1.0f)});
}

bool Nearer(const Segment& segment, const WorldShape& shape, float reach)
{
    // Every point of the shape lies within its bounding radius of its centre.
    if (SegmentDistance(segment, {shape.Center, shape.Center}) >= reach + shape.BoundingRadius()) {
        return false;
    }
    return Distance(segment, shape) < reach;
}

} // namespace sightrun::app
