#include "engine/fx/PrimitiveMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace eng {
namespace {

constexpr float Tau = 6.28318530717958647692f;

std::uint32_t AddVertex(Mesh& mesh, const Vec3& position, const Vec3& normal, const Vec2& uv)
{
    const auto index = static_cast<std::uint32_t>(mesh.Positions.size());
    mesh.Positions.push_back(position);
    mesh.Normals.push_back(glm::normalize(normal));
    mesh.Uvs.push_back(uv);
    return index;
}

void AddTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    mesh.Indices.push_back(a);
    mesh.Indices.push_back(b);
    mesh.Indices.push_back(c);
}

/// Two triangles (a, b, c) and (a, c, d); the quad faces the side of cross(b - a, d - a).
void AddQuad(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

/// Unit direction at polar angle `theta` from +Y and azimuth `phi` (from +X towards +Z).
Vec3 SphereDirection(float theta, float phi)
{
    const float s = std::sin(theta);
    return {s * std::cos(phi), std::cos(theta), s * std::sin(phi)};
}

/// One ring of a lathed surface: polar angle `theta`, lifted by `lift` along Y.
struct LatheRow {
    float Theta;
    float Lift;
};

/// Surface of revolution through `rows` (top to bottom) on a sphere of `radius`; the first and
/// last rows may be poles, which get one triangle per segment instead of a quad. Winding: with
/// theta growing downwards and phi towards +Z, cross(d/dphi, d/dtheta) points outwards.
void AddLathe(Mesh& mesh, const LatheRow* rows, int rowCount, float radius, int segments, float totalHeight)
{
    const auto first = static_cast<std::uint32_t>(mesh.Positions.size());
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (int i = 0; i < rowCount; ++i) {
        const bool pole = (i == 0 && rows[i].Theta <= 0.0f) || (i == rowCount - 1 && rows[i].Theta >= Tau * 0.5f);
        for (int j = 0; j <= segments; ++j) {
            // Pole vertices sit mid-segment in u so that each pole triangle's texture is centred
            // (the pole's last vertex, at the seam, serves no triangle).
            const float u = std::min((static_cast<float>(j) + (pole ? 0.5f : 0.0f)) / segments, 1.0f);
            const Vec3 direction = SphereDirection(rows[i].Theta, Tau * static_cast<float>(j) / segments);
            const Vec3 position = radius * direction + Vec3(0.0f, rows[i].Lift, 0.0f);
            AddVertex(mesh, position, direction, {u, 0.5f + position.y / totalHeight});
        }
    }
    for (int i = 0; i + 1 < rowCount; ++i) {
        const bool topPole = i == 0 && rows[i].Theta <= 0.0f;
        const bool bottomPole = i + 1 == rowCount - 1 && rows[i + 1].Theta >= Tau * 0.5f;
        for (int j = 0; j < segments; ++j) {
            const std::uint32_t a = first + static_cast<std::uint32_t>(i) * stride + static_cast<std::uint32_t>(j);
            const std::uint32_t b = a + 1;
            const std::uint32_t d = a + stride;
            const std::uint32_t c = d + 1;
            if (topPole) {
                AddTriangle(mesh, a, c, d);
            } else if (bottomPole) {
                AddTriangle(mesh, a, b, c);
            } else {
                AddQuad(mesh, a, b, c, d);
            }
        }
    }
}

/// A flat disc of `radius` at height `y` facing +Y (`up`) or -Y.
void AddDisc(Mesh& mesh, float radius, float y, bool up, int segments)
{
    const Vec3 normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
    const std::uint32_t centre = AddVertex(mesh, {0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    for (int j = 0; j <= segments; ++j) {
        const float phi = Tau * static_cast<float>(j) / segments;
        const float c = std::cos(phi);
        const float s = std::sin(phi);
        AddVertex(mesh, {radius * c, y, radius * s}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (int j = 0; j < segments; ++j) {
        const std::uint32_t ring = centre + 1 + static_cast<std::uint32_t>(j);
        if (up) {
            AddTriangle(mesh, centre, ring + 1, ring);
        } else {
            AddTriangle(mesh, centre, ring, ring + 1);
        }
    }
}

} // namespace

MeshBounds ComputeBounds(const Mesh& mesh)
{
    if (mesh.Positions.empty()) {
        return {};
    }
    MeshBounds bounds{mesh.Positions.front(), mesh.Positions.front()};
    for (const Vec3& p : mesh.Positions) {
        bounds.Min = glm::min(bounds.Min, p);
        bounds.Max = glm::max(bounds.Max, p);
    }
    return bounds;
}

Mesh BuildBox(const Vec3& size)
{
    Mesh mesh;
    mesh.Positions.reserve(24);
    const std::array<Vec3, 6> normals{Vec3(1, 0, 0),  Vec3(-1, 0, 0), Vec3(0, 1, 0),
                                      Vec3(0, -1, 0), Vec3(0, 0, 1),  Vec3(0, 0, -1)};
    for (const Vec3& n : normals) {
        // With v up (or forward on the top and bottom) and u = v x n, cross(u, v) = n.
        const Vec3 v = std::abs(n.y) > 0.5f ? axis::Forward : axis::Up;
        const Vec3 u = glm::cross(v, n);
        const Vec3 half = 0.5f * size;
        const auto corner = [&](float su, float sv) { return (n + su * u + sv * v) * half; };
        const std::uint32_t a = AddVertex(mesh, corner(-1, -1), n, {0, 0});
        const std::uint32_t b = AddVertex(mesh, corner(1, -1), n, {1, 0});
        const std::uint32_t c = AddVertex(mesh, corner(1, 1), n, {1, 1});
        const std::uint32_t d = AddVertex(mesh, corner(-1, 1), n, {0, 1});
        AddQuad(mesh, a, b, c, d);
    }
    return mesh;
}

Mesh BuildSphere(float radius, int segments, int rings)
{
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<LatheRow> rows;
    rows.reserve(static_cast<std::size_t>(rings) + 1);
    for (int i = 0; i <= rings; ++i) {
        rows.push_back({Tau * 0.5f * static_cast<float>(i) / static_cast<float>(rings), 0.0f});
    }
    rows.back().Theta = Tau * 0.5f; // exactly the south pole
    Mesh mesh;
    AddLathe(mesh, rows.data(), static_cast<int>(rows.size()), radius, segments, 2.0f * radius);
    return mesh;
}

Mesh BuildCylinder(float radius, float height, int segments)
{
    segments = std::max(segments, 3);
    Mesh mesh;
    const float half = 0.5f * height;
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (int row = 0; row < 2; ++row) {
        const float y = row == 0 ? half : -half;
        for (int j = 0; j <= segments; ++j) {
            const float phi = Tau * static_cast<float>(j) / segments;
            const Vec3 normal(std::cos(phi), 0.0f, std::sin(phi));
            AddVertex(mesh, radius * normal + Vec3(0.0f, y, 0.0f), normal,
                      {static_cast<float>(j) / segments, row == 0 ? 1.0f : 0.0f});
        }
    }
    for (int j = 0; j < segments; ++j) {
        const auto a = static_cast<std::uint32_t>(j);
        AddQuad(mesh, a, a + 1, a + 1 + stride, a + stride);
    }
    AddDisc(mesh, radius, half, true, segments);
    AddDisc(mesh, radius, -half, false, segments);
    return mesh;
}

Mesh BuildCapsule(float radius, float height, int segments, int rings)
{
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    height = std::max(height, 2.0f * radius);
    const float lift = 0.5f * height - radius;
    std::vector<LatheRow> rows;
    rows.reserve(2 * static_cast<std::size_t>(rings) + 2);
    for (int i = 0; i <= rings; ++i) {
        rows.push_back({Tau * 0.25f * static_cast<float>(i) / static_cast<float>(rings), lift});
    }
    // The bottom hemisphere starts again at the equator, lowered; the rows between form the
    // straight part (left out when there is none, so no triangle is flat).
    for (int i = lift > 0.0f ? 0 : 1; i <= rings; ++i) {
        rows.push_back({Tau * 0.25f * (1.0f + static_cast<float>(i) / static_cast<float>(rings)), -lift});
    }
    rows.back().Theta = Tau * 0.5f;
    Mesh mesh;
    AddLathe(mesh, rows.data(), static_cast<int>(rows.size()), radius, segments, height);
    return mesh;
}

Mesh BuildCone(float radius, float height, int segments)
{
    segments = std::max(segments, 3);
    Mesh mesh;
    const float half = 0.5f * height;
    const auto slopeNormal = [&](float phi) { return Vec3(height * std::cos(phi), radius, height * std::sin(phi)); };
    for (int j = 0; j < segments; ++j) {
        const float phi0 = Tau * static_cast<float>(j) / segments;
        const float phi1 = Tau * static_cast<float>(j + 1) / segments;
        const float phiMid = 0.5f * (phi0 + phi1);
        const float u0 = static_cast<float>(j) / segments;
        const float u1 = static_cast<float>(j + 1) / segments;
        // Each side triangle has its own apex vertex so the apex normal follows its slope.
        const std::uint32_t a =
            AddVertex(mesh, {radius * std::cos(phi0), -half, radius * std::sin(phi0)}, slopeNormal(phi0), {u0, 0.0f});
        const std::uint32_t apex = AddVertex(mesh, {0.0f, half, 0.0f}, slopeNormal(phiMid), {0.5f * (u0 + u1), 1.0f});
        const std::uint32_t c =
            AddVertex(mesh, {radius * std::cos(phi1), -half, radius * std::sin(phi1)}, slopeNormal(phi1), {u1, 0.0f});
        AddTriangle(mesh, a, apex, c);
    }
    AddDisc(mesh, radius, -half, false, segments);
    return mesh;
}

Mesh BuildPlane(const Vec2& size, int subdivisions)
{
    subdivisions = std::max(subdivisions, 1);
    Mesh mesh;
    const auto stride = static_cast<std::uint32_t>(subdivisions + 1);
    for (int i = 0; i <= subdivisions; ++i) {
        for (int k = 0; k <= subdivisions; ++k) {
            const float u = static_cast<float>(i) / subdivisions;
            const float v = static_cast<float>(k) / subdivisions;
            AddVertex(mesh, {(u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y}, axis::Up, {u, v});
        }
    }
    // cross(+Z, +X) = +Y: each cell goes a, a + z, a + x + z, a + x.
    for (int i = 0; i < subdivisions; ++i) {
        for (int k = 0; k < subdivisions; ++k) {
            const std::uint32_t a = static_cast<std::uint32_t>(i) * stride + static_cast<std::uint32_t>(k);
            AddQuad(mesh, a, a + 1, a + 1 + stride, a + stride);
        }
    }
    return mesh;
}

Mesh BuildQuad(const Vec2& size)
{
    Mesh mesh;
    const Vec3 normal(0.0f, 0.0f, -1.0f);
    const Vec2 half = 0.5f * size;
    const std::uint32_t a = AddVertex(mesh, {-half.x, -half.y, 0.0f}, normal, {0, 0});
    const std::uint32_t b = AddVertex(mesh, {half.x, -half.y, 0.0f}, normal, {1, 0});
    const std::uint32_t c = AddVertex(mesh, {half.x, half.y, 0.0f}, normal, {1, 1});
    const std::uint32_t d = AddVertex(mesh, {-half.x, half.y, 0.0f}, normal, {0, 1});
    // cross(+Y, +X) = -Z.
    AddQuad(mesh, a, d, c, b);
    return mesh;
}

Mesh BuildTorus(float majorRadius, float minorRadius, int segments, int sides)
{
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    Mesh mesh;
    const auto stride = static_cast<std::uint32_t>(sides + 1);
    for (int j = 0; j <= segments; ++j) {
        const float phi = Tau * static_cast<float>(j) / segments;
        const Vec3 radial(std::cos(phi), 0.0f, std::sin(phi));
        for (int k = 0; k <= sides; ++k) {
            const float psi = Tau * static_cast<float>(k) / sides;
            const Vec3 normal = std::cos(psi) * radial + std::sin(psi) * axis::Up;
            AddVertex(mesh, majorRadius * radial + minorRadius * normal, normal,
                      {static_cast<float>(j) / segments, static_cast<float>(k) / sides});
        }
    }
    // Outwards is cross(d/dpsi, d/dphi): a, a + psi, a + psi + phi, a + phi.
    for (int j = 0; j < segments; ++j) {
        for (int k = 0; k < sides; ++k) {
            const std::uint32_t a = static_cast<std::uint32_t>(j) * stride + static_cast<std::uint32_t>(k);
            AddQuad(mesh, a, a + 1, a + 1 + stride, a + stride);
        }
    }
    return mesh;
}

Mesh BuildPrimitive(PrimitiveType type, PrimitiveDetail detail)
{
    // Coarse: half the segments around (12, so an edge's middle lies within 1 - cos 15 degrees,
    // 3.4 % of the radius, of the curve) and half the rings.
    const int around = detail == PrimitiveDetail::Coarse ? 12 : 24;
    const int divide = detail == PrimitiveDetail::Coarse ? 2 : 1;
    switch (type) {
    case PrimitiveType::None: return {};
    case PrimitiveType::Box: return BuildBox();
    case PrimitiveType::Sphere: return BuildSphere(0.5f, around, 16 / divide);
    case PrimitiveType::Cylinder: return BuildCylinder(0.5f, 2.0f, around);
    case PrimitiveType::Capsule: return BuildCapsule(0.5f, 2.0f, around, 8 / divide);
    case PrimitiveType::Cone: return BuildCone(0.5f, 1.0f, around);
    case PrimitiveType::Plane: return BuildPlane();
    case PrimitiveType::Quad: return BuildQuad();
    // The thin tube keeps eight sides: at six it would lose a sixth of its volume.
    case PrimitiveType::Torus: return BuildTorus(0.4f, 0.1f, around, detail == PrimitiveDetail::Coarse ? 8 : 12);
    }
    return {};
}

namespace {

constexpr std::size_t PrimitiveCount = static_cast<std::size_t>(PrimitiveType::Torus) + 1;
using PrimitiveSet = std::array<std::shared_ptr<const Mesh>, PrimitiveCount>;

PrimitiveSet& SharedPrimitives(PrimitiveDetail detail)
{
    static PrimitiveSet full;
    static PrimitiveSet coarse;
    return detail == PrimitiveDetail::Coarse ? coarse : full;
}

bool IsCurved(PrimitiveType type)
{
    return type != PrimitiveType::None && type != PrimitiveType::Box && type != PrimitiveType::Plane &&
           type != PrimitiveType::Quad;
}

} // namespace

std::shared_ptr<const Mesh> PrimitiveMeshes::Get(PrimitiveType type, PrimitiveDetail detail)
{
    const auto index = static_cast<std::size_t>(type);
    if (type == PrimitiveType::None || index >= PrimitiveCount) {
        return nullptr;
    }
    // Flat primitives have one detail: both ask for the full mesh.
    std::shared_ptr<const Mesh>& slot = SharedPrimitives(IsCurved(type) ? detail : PrimitiveDetail::Full)[index];
    if (!slot) {
        slot = std::make_shared<const Mesh>(BuildPrimitive(type, detail));
    }
    return slot;
}

std::shared_ptr<const Mesh> PrimitiveMeshes::CoarseOf(const Mesh* mesh)
{
    if (mesh == nullptr) {
        return nullptr;
    }
    const PrimitiveSet& full = SharedPrimitives(PrimitiveDetail::Full);
    for (std::size_t index = 0; index < PrimitiveCount; ++index) {
        const auto type = static_cast<PrimitiveType>(index);
        if (full[index].get() == mesh && IsCurved(type)) {
            return Get(type, PrimitiveDetail::Coarse);
        }
    }
    return nullptr;
}

void PrimitiveMeshes::Reset()
{
    SharedPrimitives(PrimitiveDetail::Full).fill(nullptr);
    SharedPrimitives(PrimitiveDetail::Coarse).fill(nullptr);
}

} // namespace eng
