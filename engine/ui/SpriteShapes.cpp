/*
 * Each function maps a point to a signed distance and keeps no state, so calls can be nested and
 * combined freely.
 */
#include "engine/ui/SpriteShapes.h"

#include <algorithm>
#include <cmath>

namespace eng::shapes {

float Box(Vec2 p, Vec2 half, float radius)
{
    const Vec2 q = glm::abs(p) - half + Vec2(radius);
    // With half 62 and radius 26, the point (62, 0) gives q = (26, -36) and 26 + 0 - 26 = 0,
    // exactly on the edge.
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth)
{
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

float Polygon(Vec2 p, const std::vector<Vec2>& corners)
{
    const std::vector<Vec2>& v = corners;
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Crossings of a ray to the right decide inside or out.
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        // Each crossing flips the sign, so an odd count ends negative, inside, whichever way the
        // corners wind.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            sign = -sign;
        }
    }
    return sign * std::sqrt(d);
}

float Outline(float distance, float width)
{
    // With width 10, distance -4 stays -4, inside the band, while -12 becomes 2, outside it.
    return std::max(distance, -distance - width);
}

} // namespace eng::shapes
