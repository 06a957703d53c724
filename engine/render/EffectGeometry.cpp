/*
 * Turns particles and trails into triangles that face the camera, appended to a batch the caller
 * owns. Both kinds can share one batch, because each shape takes the current vertex count as its
 * base index before adding its corners. Nothing here clears the batch.
 */
#include "engine/render/EffectGeometry.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"

#include <algorithm>

namespace eng {
namespace {

void AppendQuadIndices(std::uint32_t first, EffectBatch& out)
{
    // Two triangles a-b-c and a-c-d; effects are drawn without face culling.
    out.Indices.insert(out.Indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

} // namespace

void AppendParticles(const ParticleSystem& system, const Mat4& toWorld, const Vec3& cameraRight, const Vec3& cameraUp,
                     EffectBatch& out)
{
    for (const Particle& particle : system.Particles()) {
        // Particles that would cover no area or be fully transparent cost no vertices.
        if (particle.Size <= 0.0f || particle.Tint.a <= 0.0f) {
            continue;
        }
        // Only the centre goes through `toWorld`, so a scale in that matrix moves particles but
        // does not resize them. The camera axes must have unit length for the square's side to
        // equal `Size`.
        const Vec3 center = Vec3(toWorld * Vec4(particle.Position, 1.0f));
        const Vec3 right = cameraRight * (0.5f * particle.Size);
        const Vec3 up = cameraUp * (0.5f * particle.Size);
        const auto first = static_cast<std::uint32_t>(out.Vertices.size());
        out.Vertices.push_back({center - right - up, {0.0f, 0.0f}, particle.Tint});
        out.Vertices.push_back({center - right + up, {0.0f, 1.0f}, particle.Tint});
        out.Vertices.push_back({center + right + up, {1.0f, 1.0f}, particle.Tint});
        out.Vertices.push_back({center + right - up, {1.0f, 0.0f}, particle.Tint});
        AppendQuadIndices(first, out);
    }
}

void AppendTrail(const TrailRenderer& trail, const Vec3& head, const Vec3& cameraPosition, EffectBatch& out)
{
    const auto points = trail.Points();
    if (points.empty()) {
        return;
    }
    // Keeps the division by lifetime below away from zero.
    const float lifetime = trail.Lifetime > 0.0f ? trail.Lifetime : 1.0f;
    // Walks from the head (t = 0) to the oldest point; the head is left out when the object has not
    // moved since the newest point, so no segment of zero length bends the ribbon.
    constexpr float MinGap = 1e-4f;
    const bool withHead = glm::length(head - points.back().Position) > MinGap;
    const std::size_t count = points.size() + (withHead ? 1 : 0);
    if (count < 2) {
        return;
    }
    // Points are stored oldest first, so the index is reversed. With three points and the head, i
    // = 0 is the head, 1 is points[2] and 3 is points[0]; without the head, 0 is points[2].
    const auto pointAt = [&](std::size_t i) -> Vec3 {
        if (withHead) {
            return i == 0 ? head : points[points.size() - i].Position;
        }
        return points[points.size() - 1 - i].Position;
    };
    const auto ageAt = [&](std::size_t i) -> float {
        if (withHead) {
            return i == 0 ? 0.0f : points[points.size() - i].Age;
        }
        return points[points.size() - 1 - i].Age;
    };

    const auto first = static_cast<std::uint32_t>(out.Vertices.size());
    // Stays zero until a direction is found, which gives the ribbon no width up to there.
    Vec3 lastSide{0.0f};
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3 position = pointAt(i);
        // The direction runs from the previous point to the next one, which smooths the bends; at
        // either end the point itself stands in for the missing neighbour.
        const Vec3 along = pointAt(std::min(i + 1, count - 1)) - pointAt(i > 0 ? i - 1 : 0);
        Vec3 side = glm::cross(along, cameraPosition - position);
        const float sideLength = glm::length(side);
        // Seen end-on the ribbon has no sideways direction; keep the previous one.
        side = sideLength > 1e-6f ? side / sideLength : lastSide;
        lastSide = side;
        // With a lifetime of 2, an age of 0.5 gives t = 0.25; older points than the lifetime stay
        // at 1.
        const float t = std::clamp(ageAt(i) / lifetime, 0.0f, 1.0f);
        const Vec3 half = side * (0.5f * trail.WidthAt(t));
        const Color tint = trail.ColorAt(t);
        out.Vertices.push_back({position - half, {t, 0.0f}, tint});
        out.Vertices.push_back({position + half, {t, 1.0f}, tint});
    }
    // Each point owns two vertices, and each neighbouring pair of points makes a quad. With
    // `first` = 10 and i = 1, a is 12 and the triangles are 12-13-15 and 12-15-14.
    for (std::uint32_t i = 0; i + 1 < count; ++i) {
        const std::uint32_t a = first + 2 * i;
        out.Indices.insert(out.Indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

} // namespace eng
