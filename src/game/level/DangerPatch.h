#pragma once
// The tinted patch that marks an obstacle's danger zone on the road: the obstacle's reach laid
// along the road's curve, cut to the road's width and lifted a little off its surface.

#include "engine/fx/Mesh.h"
#include "gameplay/obstacles/ObstacleReach.h"

namespace eng {
class Spline;
}

namespace sightrun {

struct DangerPatchSettings {
    float HalfWidth = 3.0f; ///< half the drawn road's width; the patch stays on the road
    float Lift = 0.06f;     ///< height above the road's curve, clear of the road tiles
    float Padding = 0.4f;   ///< added round the reach: the edge reads early, and a bend stays covered
    float Spacing = 0.5f;   ///< road units between cross-sections
};

struct DangerPatch {
    /// In world space: an object at the origin draws it in place. Empty when nothing of the reach
    /// is on the road.
    eng::Mesh Mesh;
    /// Road distances of the patch's first and last cross-sections.
    float From = 0.0f;
    float To = 0.0f;
};

/// The road distance whose point on `road` lies nearest `position`.
float NearestRoadDistance(const eng::Spline& road, const eng::Vec3& position);

/// The patch of `reach` (in the space of an obstacle standing on `road` at distance `at`, its x
/// across the road, `across` units right of the road's middle) along the road: at each
/// cross-section the stretch from the leftmost to the rightmost shape there, padded, cut to the
/// road. Faces up; one quad strip, broken where the reach leaves the road.
DangerPatch BuildDangerPatch(const eng::Spline& road, float at, float across, const Reach& reach,
                             const DangerPatchSettings& settings = {});

} // namespace sightrun
