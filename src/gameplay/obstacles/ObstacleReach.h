#pragma once
// Where an obstacle can be at some moment of its motion, seen from above: a few shapes on the
// ground plane of the obstacle's own space (x across the road, z along it). Each obstacle kind
// works its reach out from its own colliders and motion fields (`ObstacleGeneric::Reach`), so
// whatever marks the danger on the road needs no table of sizes of its own.

#include "engine/math/Math.h"

#include <vector>

namespace eng {
class Transform;
}

namespace sightrun {

struct ReachShape {
    enum class Kind { Box, Disc };

    Kind Shape = Kind::Box;
    /// Middle of the shape: (x, z) in the obstacle's space.
    eng::Vec2 Centre{0.0f};
    /// Box: half the extent across (x) and along (y of the vector: z).
    eng::Vec2 HalfSize{0.0f};
    /// Disc: its radius.
    float Radius = 0.0f;

    /// The smallest box around `points` (x and z of each), or an empty box at the origin.
    static ReachShape BoxAround(const std::vector<eng::Vec3>& points);
    /// The disc about `centre` that holds every point of `points` (x and z of each).
    static ReachShape DiscAround(const eng::Vec2& centre, const std::vector<eng::Vec3>& points);

    /// Lowest and highest along-offset (z) the shape covers, grown by `padding`.
    eng::Vec2 AlongRange(float padding = 0.0f) const;
    /// The stretch across (x from, x to) that the shape, grown by `padding`, covers at along-offset
    /// `z`; false when it covers none there.
    bool SpanAt(float z, float padding, eng::Vec2& span) const;
};

using Reach = std::vector<ReachShape>;

/// Appends the corners of every box collider on `part` and under it (active or not) to `out`, in
/// `root`'s space, as they stand when `part` is given `localPosition` and `localRotation` (one
/// moment of its motion); the colliders keep their own places relative to `part`.
void AddColliderCorners(const eng::Transform& root, const eng::Transform& part, const eng::Vec3& localPosition,
                        const eng::Quat& localRotation, std::vector<eng::Vec3>& out);

} // namespace sightrun
