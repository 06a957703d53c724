#pragma once
// Builds the drawable surface of a road: a flat ribbon of a chosen width laid along the curve.

#include "engine/fx/Mesh.h"

namespace eng {

class Spline;

struct RoadMeshSettings {
    float Width = 8.0f;        ///< across the road, in world units
    float Spacing = 1.0f;      ///< road units between cross-sections (the last one sits at the end)
    float UvTileLength = 0.0f; ///< road units per texture repeat along the road; 0: the width
};

/// A ribbon along `road` in the road object's local space, so it draws in place on that object.
/// Per cross-section: a left and a right vertex, normals up out of the road, uv x 0 on the left
/// and 1 on the right, uv y the distance over the tile length. Two triangles per stretch, facing
/// up. A road without length gives an empty mesh.
Mesh BuildRoadMesh(const Spline& road, const RoadMeshSettings& settings = {});

} // namespace eng
