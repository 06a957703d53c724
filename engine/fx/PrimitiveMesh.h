#pragma once
// Procedural primitive meshes: positions, unit normals, uvs in [0, 1] and triangles wound as
// `Mesh` describes (front side where the normals point). Closed shapes face outwards.
//
// The unit primitives fit a transform's scale the way content expects: box 1 x 1 x 1, sphere of
// diameter 1, cylinder and capsule of diameter 1 and height 2 along Y, cone of base diameter 1
// and height 1 along Y (apex up), plane of 10 x 10 in XZ facing +Y, quad of 1 x 1 in XY facing
// -Z (towards a camera looking along +Z), torus lying in XZ with an outer diameter of 1. All are
// centred on the origin.

#include "engine/fx/Mesh.h"
#include "engine/math/Math.h"

#include <memory>

namespace eng {

enum class PrimitiveType { None, Box, Sphere, Cylinder, Capsule, Cone, Plane, Quad, Torus };

/// Axis-aligned box around a mesh's positions.
struct MeshBounds {
    Vec3 Min{0.0f};
    Vec3 Max{0.0f};

    Vec3 Center() const { return 0.5f * (Min + Max); }
    Vec3 Size() const { return Max - Min; }
};

/// The box around `mesh`'s positions; zero-sized at the origin for an empty mesh.
MeshBounds ComputeBounds(const Mesh& mesh);

/// Box of `size`, four vertices per face so that each face has its own normal.
Mesh BuildBox(const Vec3& size = Vec3(1.0f));
/// UV sphere; `segments` around Y (at least 3), `rings` from pole to pole (at least 2).
Mesh BuildSphere(float radius = 0.5f, int segments = 24, int rings = 16);
/// Capped cylinder along Y.
Mesh BuildCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
/// Cylinder with hemispherical ends along Y; `height` is the full length, ends included (it is
/// raised to the diameter when shorter). `rings` per hemisphere (at least 1).
Mesh BuildCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
/// Cone along Y with its base at -height / 2 and its apex at +height / 2.
Mesh BuildCone(float radius = 0.5f, float height = 1.0f, int segments = 24);
/// Flat grid in XZ facing +Y, `subdivisions` cells along each side (at least 1).
Mesh BuildPlane(const Vec2& size = Vec2(10.0f), int subdivisions = 10);
/// Single rectangle in XY facing -Z.
Mesh BuildQuad(const Vec2& size = Vec2(1.0f));
/// Ring around Y: `majorRadius` to the tube's centre line, `minorRadius` of the tube.
Mesh BuildTorus(float majorRadius = 0.4f, float minorRadius = 0.1f, int segments = 24, int sides = 12);

/// How finely curved primitives are cut. `Coarse` has half the segments around and half the rings
/// (about a quarter of the triangles); its outline strays from the true curve by under 3.5 % of
/// the radius, less than a pixel for anything under `PrimitiveMeshes::CoarseBelowPixels` of radius
/// on screen.
enum class PrimitiveDetail { Full, Coarse };

/// The unit primitive of `type` (see above) at `detail`; empty for `PrimitiveType::None`. Flat
/// primitives (box, plane, quad) are the same at both details.
Mesh BuildPrimitive(PrimitiveType type, PrimitiveDetail detail = PrimitiveDetail::Full);

/// Shared, read-only unit primitives: every caller asking for one type gets the same mesh, so
/// renderers upload each primitive once.
class PrimitiveMeshes {
public:
    /// Radius on screen, in pixels, below which a coarse primitive looks the same as the full one.
    static constexpr float CoarseBelowPixels = 28.0f;

    /// The shared unit primitive of `type` at `detail`, built on first use; null for
    /// `PrimitiveType::None`.
    static std::shared_ptr<const Mesh> Get(PrimitiveType type, PrimitiveDetail detail = PrimitiveDetail::Full);
    /// The coarse version of `mesh` when it is a shared full curved primitive, else null (renderers
    /// draw small things with it).
    static std::shared_ptr<const Mesh> CoarseOf(const Mesh* mesh);
    /// Forgets the shared meshes (holders keep theirs); test fixtures call it between cases.
    static void Reset();
};

} // namespace eng
