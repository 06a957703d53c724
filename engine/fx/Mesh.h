#pragma once
// Plain triangle-mesh data: what generators produce and renderers upload. No behaviour of its own.
//
// Every per-vertex list is either empty or holds exactly one entry per position. Triangles are
// three indices each; for a triangle (a, b, c), cross(b - a, c - a) points to its front side, the
// side its vertex normals point to.

#include "engine/math/Math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

struct Mesh {
    std::vector<Vec3> Positions;
    std::vector<Vec3> Normals;          ///< unit length; empty when the mesh has none
    std::vector<Vec2> Uvs;              ///< texture coordinates; empty when the mesh has none
    std::vector<Color> Colors;          ///< vertex colours; empty when the mesh has none
    std::vector<std::uint32_t> Indices; ///< three per triangle, front side as described above

    /// Number of vertices (positions).
    std::size_t VertexCount() const { return Positions.size(); }
    /// Number of whole triangles.
    std::size_t TriangleCount() const { return Indices.size() / 3; }
    /// Whether there is nothing to draw.
    bool Empty() const { return Indices.empty(); }

    /// Drops every vertex and triangle, keeping the lists' capacity for the next build.
    void Clear()
    {
        Positions.clear();
        Normals.clear();
        Uvs.clear();
        Colors.clear();
        Indices.clear();
    }

    /// True when the optional lists match the positions and every index names a vertex.
    bool IsValid() const
    {
        const std::size_t count = Positions.size();
        const auto fits = [count](std::size_t size) { return size == 0 || size == count; };
        if (!fits(Normals.size()) || !fits(Uvs.size()) || !fits(Colors.size()) || Indices.size() % 3 != 0) {
            return false;
        }
        for (const std::uint32_t index : Indices) {
            if (index >= count) {
                return false;
            }
        }
        return true;
    }
};

} // namespace eng
