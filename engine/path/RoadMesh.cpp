/*
 * Sweeps a cross-section along the road at even distances and joins neighbouring pairs with
 * triangles. Each step asks the spline for a world-space position and rotation, offsets the two
 * edges there, then converts the result to the road object's space. Cross-sections are shared by
 * the stretches on either side, so vertex order and index arithmetic depend on each other.
 */
#include "engine/path/RoadMesh.h"

#include "engine/core/Transform.h"
#include "engine/path/Spline.h"

#include <cmath>
#include <cstdint>

namespace eng {

Mesh BuildRoadMesh(const Spline& road, const RoadMeshSettings& settings)
{
    Mesh mesh;
    const float length = road.Length();
    if (length <= 0.0f) {
        return mesh;
    }
    const float spacing = settings.Spacing > 0.0f ? settings.Spacing : 1.0f;
    const float tile = settings.UvTileLength > 0.0f ? settings.UvTileLength : std::max(settings.Width, 1e-3f);
    const float halfWidth = 0.5f * settings.Width;
    // Rounding up keeps the remainder as a shorter last stretch: length 2.5 at spacing 1 gives 3
    // stretches, with cross-sections at 0, 1, 2 and 2.5.
    const auto stretches = static_cast<std::uint32_t>(std::ceil(length / spacing));

    const Mat4 toLocal = road.GetTransform().WorldToLocalMatrix();
    // The inverse transpose keeps normals perpendicular to the surface when the road object is
    // scaled unevenly.
    const glm::mat3 normalToLocal = glm::transpose(glm::inverse(glm::mat3(toLocal)));

    const std::size_t vertices = 2 * (static_cast<std::size_t>(stretches) + 1);
    mesh.Positions.reserve(vertices);
    mesh.Normals.reserve(vertices);
    mesh.Uvs.reserve(vertices);
    mesh.Indices.reserve(6 * static_cast<std::size_t>(stretches));

    for (std::uint32_t i = 0; i <= stretches; ++i) {
        const float distance = std::min(static_cast<float>(i) * spacing, length);
        const Vec3 centre = road.PositionAt(distance);
        const Quat rotation = road.RotationAt(distance);
        const Vec3 right = rotation * axis::Right;
        const Vec3 up = glm::normalize(normalToLocal * (rotation * axis::Up));
        const float v = distance / tile;
        // The half width is applied before the conversion, so the width stays in world units
        // whatever the object's scale.
        mesh.Positions.emplace_back(toLocal * Vec4(centre - right * halfWidth, 1.0f));
        mesh.Positions.emplace_back(toLocal * Vec4(centre + right * halfWidth, 1.0f));
        mesh.Normals.push_back(up);
        mesh.Normals.push_back(up);
        mesh.Uvs.emplace_back(0.0f, v);
        mesh.Uvs.emplace_back(1.0f, v);
        if (i > 0) {
            const std::uint32_t left = 2 * (i - 1);
            const std::uint32_t rightIndex = left + 1;
            const std::uint32_t nextLeft = left + 2;
            const std::uint32_t nextRight = left + 3;
            // For i = 1 this gives 0, 2, 1 and 1, 2, 3; reversing the order would turn the faces
            // downwards.
            mesh.Indices.insert(mesh.Indices.end(), {left, nextLeft, rightIndex, rightIndex, nextLeft, nextRight});
        }
    }
    return mesh;
}

} // namespace eng
