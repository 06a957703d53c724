#pragma once
// Distances between the runner's capsule axis (a segment) and collider shapes placed in the world,
// for the bot's look-ahead. Shapes are taken as the physics world builds them: a collider's
// `ColliderShape` under its object's local-to-world matrix.

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

namespace sightrun::app {

struct Segment {
    eng::Vec3 A{0.0f};
    eng::Vec3 B{0.0f};
};

/// A collider shape placed in the world: a box (centre, unit axes, half extents), or a segment
/// with a radius (a sphere when both ends meet, a capsule otherwise).
struct WorldShape {
    bool IsBox = false;
    eng::Vec3 Center{0.0f};
    eng::Vec3 Axes[3]{eng::axis::Right, eng::axis::Up, eng::axis::Forward};
    eng::Vec3 HalfExtents{0.5f};
    Segment Core;
    float Radius = 0.0f;

    /// The radius of a sphere around `Center` that holds the whole shape.
    float BoundingRadius() const;
};

/// `shape` placed by `localToWorld` (the collider object's matrix, scale included).
WorldShape PlaceShape(const eng::ColliderShape& shape, const eng::Mat4& localToWorld);

/// The shortest distance between `segment` and the surface of `shape` (0 when they overlap).
float Distance(const Segment& segment, const WorldShape& shape);

/// Whether the surface of `shape` comes nearer than `reach` to `segment`: `Distance(segment, shape) <
/// reach`, with the sphere around the shape settling most far-off shapes before the exact distance.
bool Nearer(const Segment& segment, const WorldShape& shape, float reach);

/// The shortest distance between two segments.
float SegmentDistance(const Segment& a, const Segment& b);

} // namespace sightrun::app
