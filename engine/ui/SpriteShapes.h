#pragma once
// Signed distance functions for drawing the sprite sheet's shapes: the distance in sheet pixels
// from `p` (around the cell's centre, y up) to the shape's edge, negative inside. Shapes combine
// with std::min (together) and std::max (where both are, or with a negated shape: cut out).

#include "engine/math/Math.h"

#include <vector>

namespace eng::shapes {

/// A box of half size `half` centred on the origin, its corners rounded by `radius`.
float Box(Vec2 p, Vec2 half, float radius);
/// A stroke of half width `halfWidth` from `a` to `b`, with round ends.
float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
/// A closed polygon through `corners` (either winding).
float Polygon(Vec2 p, const std::vector<Vec2>& corners);
/// The band `width` pixels wide along the inside of the edge of the shape at `distance`.
float Outline(float distance, float width);

} // namespace eng::shapes
