#include "game/level/DangerPatch.h"

#include "engine/path/Spline.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace sightrun {
namespace {

/// The stretch across the road covered at along-offset `z`, cut to the road; none when no shape
/// reaches the road there.
std::optional<eng::Vec2> CoveredAt(const Reach& reach, float z, float across, const DangerPatchSettings& settings)
{
    std::optional<eng::Vec2> covered;
    for (const ReachShape& shape : reach) {
        eng::Vec2 span;
        if (!shape.SpanAt(z, settings.Padding, span)) {
            continue;
        }
        span += across;
        span = {std::max(span.x, -settings.HalfWidth), std::min(span.y, settings.HalfWidth)};
        if (span.x >= span.y) {
            continue;
        }
        covered = covered ? eng::Vec2(std::min(covered->x, span.x), std::max(covered->y, span.y)) : span;
    }
    return covered;
}

} // namespace

float NearestRoadDistance(const eng::Spline& road, const eng::Vec3& position)
{
    const float length = road.Length();
    const auto distanceTo = [&](float d) { return glm::length(road.PositionAt(d) - position); };
    // A coarse walk finds the stretch, a few halvings the place within it.
    constexpr float Coarse = 1.0f;
    float best = 0.0f;
    float bestDistance = std::numeric_limits<float>::max();
    for (float d = 0.0f; d <= length + Coarse; d += Coarse) {
        const float clamped = std::min(d, length);
        if (const float away = distanceTo(clamped); away < bestDistance) {
            bestDistance = away;
            best = clamped;
        }
    }
    float low = std::max(best - Coarse, 0.0f);
    float high = std::min(best + Coarse, length);
    for (int i = 0; i < 24; ++i) {
        const float a = low + (high - low) / 3.0f;
        const float b = high - (high - low) / 3.0f;
        if (distanceTo(a) < distanceTo(b)) {
            high = b;
        } else {
            low = a;
        }
    }
    return 0.5f * (low + high);
}

DangerPatch BuildDangerPatch(const eng::Spline& road, float at, float across, const Reach& reach,
                             const DangerPatchSettings& settings)
{
    DangerPatch patch;
    if (reach.empty()) {
        return patch;
    }
    float first = std::numeric_limits<float>::max();
    float last = std::numeric_limits<float>::lowest();
    std::vector<float> offsets;
    for (const ReachShape& shape : reach) {
        const eng::Vec2 range = shape.AlongRange(settings.Padding);
        first = std::min(first, range.x);
        last = std::max(last, range.y);
        // Each shape's own ends are cross-sections, so a box's edge is not rounded off; a disc
        // gets sections at even steps round its rim, close together where its edge turns fast.
        offsets.push_back(range.x);
        offsets.push_back(range.y);
        if (shape.Shape == ReachShape::Kind::Disc) {
            constexpr int RimSteps = 48;
            const float radius = shape.Radius + settings.Padding;
            for (int i = 1; i < RimSteps; ++i) {
                const float angle = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(RimSteps);
                offsets.push_back(shape.Centre.y - radius * std::cos(angle));
            }
        }
    }
    const float spacing = std::max(settings.Spacing, 0.05f);
    for (float z = first; z < last; z += spacing) {
        offsets.push_back(z);
    }
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end(), [](float a, float b) { return std::abs(a - b) < 1e-4f; }),
                  offsets.end());

    eng::Mesh& mesh = patch.Mesh;
    bool previous = false;
    bool any = false;
    for (const float z : offsets) {
        const float distance = at + z;
        // Shapes are closed at their ends: a hair inside, so a box's last section keeps its width.
        const float inside = z == first ? 1e-3f : (z == last ? -1e-3f : 0.0f);
        const std::optional<eng::Vec2> covered = CoveredAt(reach, z + inside, across, settings);
        if (!covered || distance < 0.0f || distance > road.Length()) {
            previous = false;
            continue;
        }
        const eng::Vec3 centre = road.PositionAt(distance);
        const eng::Quat rotation = road.RotationAt(distance);
        const eng::Vec3 right = rotation * eng::axis::Right;
        const eng::Vec3 up = rotation * eng::axis::Up;
        const eng::Vec3 lifted = centre + up * settings.Lift;
        mesh.Positions.push_back(lifted + right * covered->x);
        mesh.Positions.push_back(lifted + right * covered->y);
        mesh.Normals.push_back(up);
        mesh.Normals.push_back(up);
        mesh.Uvs.emplace_back(0.0f, z);
        mesh.Uvs.emplace_back(1.0f, z);
        if (previous) {
            const auto left = static_cast<std::uint32_t>(mesh.Positions.size() - 4);
            // The road mesh's winding, so the patch faces up as the road does.
            mesh.Indices.insert(mesh.Indices.end(), {left, left + 2, left + 1, left + 1, left + 2, left + 3});
        }
        patch.From = any ? std::min(patch.From, distance) : distance;
        patch.To = any ? std::max(patch.To, distance) : distance;
        previous = true;
        any = true;
    }
    return patch;
}

} // namespace sightrun
