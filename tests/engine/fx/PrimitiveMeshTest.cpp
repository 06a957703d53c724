// Procedural primitives: triangle counts, unit normals agreeing with the winding, closed shapes
// sealed and facing out, uvs and bounds as documented; the shared cache and the mesh filter.

#include "tests/engine/fx/FxFixture.h"

#include "engine/fx/MeshFilter.h"
#include "engine/fx/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace eng::test {
namespace {

// One row per primitive. Closed picks which of the last two fields the test reads: Volume for
// closed shapes, FacingNormal for open ones. The other is left at zero.
struct PrimitiveCase {
    PrimitiveType Type;
    const char* Name;
    std::size_t Indices;
    Vec3 Min;
    Vec3 Max;
    bool Closed;
    float Volume;      // enclosed by the ideal shape; the tessellation comes a little under it
    Vec3 FacingNormal; // open shapes: the one normal all their vertices share
};

constexpr float Pi = 3.14159265358979f;

// Index counts are three per triangle, so the sphere's 24 * 3 * 2 + 24 * 14 * 6 = 2160 indices
// make 720 triangles. Volumes come from the textbook formulas: the capsule adds a cylinder of
// length 1 to a sphere, both of radius 0.5, and the torus is 2 * Pi² * R * r² with R = 0.4 and r =
// 0.1, which also gives its bounds of 0.4 + 0.1 = 0.5 across and 0.1 up.
const PrimitiveCase PrimitiveCases[] = {
    {PrimitiveType::Box, "Box", 36, Vec3(-0.5f), Vec3(0.5f), true, 1.0f, {}},
    {PrimitiveType::Sphere,
     "Sphere",
     24 * 3 * 2 + 24 * 14 * 6,
     Vec3(-0.5f),
     Vec3(0.5f),
     true,
     4.0f / 3.0f * Pi * 0.125f,
     {}},
    {PrimitiveType::Cylinder,
     "Cylinder",
     24 * 12,
     {-0.5f, -1.0f, -0.5f},
     {0.5f, 1.0f, 0.5f},
     true,
     Pi * 0.25f * 2.0f,
     {}},
    {PrimitiveType::Capsule,
     "Capsule",
     24 * 3 * 2 + 24 * 15 * 6,
     {-0.5f, -1.0f, -0.5f},
     {0.5f, 1.0f, 0.5f},
     true,
     Pi * 0.25f + 4.0f / 3.0f * Pi * 0.125f,
     {}},
    {PrimitiveType::Cone, "Cone", 24 * 3 * 2, Vec3(-0.5f), Vec3(0.5f), true, Pi * 0.25f / 3.0f, {}},
    {PrimitiveType::Torus,
     "Torus",
     24 * 12 * 6,
     {-0.5f, -0.1f, -0.5f},
     {0.5f, 0.1f, 0.5f},
     true,
     2.0f * Pi* Pi * 0.4f * 0.01f,
     {}},
    {PrimitiveType::Plane, "Plane", 10 * 10 * 6, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, false, 0.0f, axis::Up},
    {PrimitiveType::Quad, "Quad", 6, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, false, 0.0f, {0.0f, 0.0f, -1.0f}},
};

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Goes through the index list, so triangle 2, corner 1 reads Indices[7]. Nothing is range checked:
// corner must be 0 to 2 and the mesh valid.
Vec3 Corner(const Mesh& mesh, std::size_t triangle, int corner)
{
    return mesh.Positions[mesh.Indices[3 * triangle + static_cast<std::size_t>(corner)]];
}

/// Volume enclosed by the triangles, positive when they face outwards (divergence theorem).
float SignedVolume(const Mesh& mesh)
{
    double volume = 0.0;
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        // Each term is the signed volume of the tetrahedron between the origin and one triangle;
        // corners (1,0,0), (0,1,0), (0,0,1) give 1/6. Parts outside the shape cancel only when the
        // surface is closed, so the sum means nothing for a plane or quad.
        volume += glm::dot(Corner(mesh, t, 0), glm::cross(Corner(mesh, t, 1), Corner(mesh, t, 2))) / 6.0;
    }
    return static_cast<float>(volume);
}

/// Number of edges, after welding vertices that share a position, not matched by exactly one
/// edge running the other way: zero for a sealed surface wound the same way throughout.
int UnmatchedEdges(const Mesh& mesh)
{
    using Key = std::tuple<long, long, long>;
    // Vertices at one place can be separate entries because their normals or uvs differ. Compared
    // by raw index, the edges between them would look open, so positions are rounded to 1/10000 of
    // a unit and numbered afresh.
    std::map<Key, int> welded;
    std::vector<int> ids;
    for (const Vec3& p : mesh.Positions) {
        const Key key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
        // emplace leaves an existing key alone, so a repeated position returns its first id and a
        // new one takes the next number, starting at 0. ids stays parallel to Positions.
        ids.push_back(welded.emplace(key, static_cast<int>(welded.size())).first->second);
    }
    std::map<std::pair<int, int>, int> edges;
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        for (int k = 0; k < 3; ++k) {
            const int a = ids[mesh.Indices[3 * t + static_cast<std::size_t>(k)]];
            const int b = ids[mesh.Indices[3 * t + static_cast<std::size_t>((k + 1) % 3)]];
            // Edges are counted with their direction: in a sealed surface, neighbouring triangles
            // run along their shared edge in opposite ways.
            ++edges[{a, b}];
        }
    }
    int unmatched = 0;
    for (const auto& [edge, count] : edges) {
        const auto reverse = edges.find({edge.second, edge.first});
        // A hole leaves an edge without its reverse, and a flipped triangle makes the same
        // directed edge occur twice. A lone quad of two triangles would give 4: its outline is
        // unmatched while the diagonal pairs up.
        if (count != 1 || reverse == edges.end() || reverse->second != 1) {
            ++unmatched;
        }
    }
    return unmatched;
}

TEST_P(PrimitiveMeshTest, TrianglesNormalsUvsAndBoundsAreRight)
{
    const PrimitiveCase& c = GetParam();
    const Mesh mesh = BuildPrimitive(c.Type);

    ASSERT_TRUE(mesh.IsValid());
    EXPECT_EQ(mesh.Indices.size(), c.Indices);
    EXPECT_EQ(mesh.Indices.size() % 3, 0u);
    // These sizes are asserted, not just expected, because the loops below index both arrays by
    // vertex.
    ASSERT_EQ(mesh.Normals.size(), mesh.VertexCount());
    ASSERT_EQ(mesh.Uvs.size(), mesh.VertexCount());

    for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
        EXPECT_NEAR(glm::length(mesh.Normals[i]), 1.0f, 1e-5f) << "vertex " << i;
        EXPECT_TRUE(mesh.Uvs[i].x >= 0.0f && mesh.Uvs[i].x <= 1.0f && mesh.Uvs[i].y >= 0.0f && mesh.Uvs[i].y <= 1.0f)
            << "vertex " << i;
        if (!c.Closed) {
            EXPECT_EQ(mesh.Normals[i], c.FacingNormal) << "vertex " << i;
        }
    }

    // Every triangle is a real one whose winding faces the side its vertex normals point to.
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        // The length of this cross product is twice the triangle's area. It is left unnormalised,
        // since after the degenerate check only the sign of its dot product with the normals
        // matters.
        const Vec3 face = glm::cross(Corner(mesh, t, 1) - Corner(mesh, t, 0), Corner(mesh, t, 2) - Corner(mesh, t, 0));
        ASSERT_GT(glm::length(face), 1e-7f) << "triangle " << t << " is degenerate";
        for (int k = 0; k < 3; ++k) {
            ASSERT_GT(glm::dot(face, mesh.Normals[mesh.Indices[3 * t + static_cast<std::size_t>(k)]]), 0.0f)
                << "triangle " << t << " corner " << k;
        }
    }

    const MeshBounds bounds = ComputeBounds(mesh);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.Min[axis], c.Min[axis], 1e-5f) << "axis " << axis;
        EXPECT_NEAR(bounds.Max[axis], c.Max[axis], 1e-5f) << "axis " << axis;
    }

    if (c.Closed) {
        // Checked before the volume, whose sign and size can be relied on only for a sealed
        // surface.
        EXPECT_EQ(UnmatchedEdges(mesh), 0) << "the surface has a hole or a flipped triangle";
        const float volume = SignedVolume(mesh);
        EXPECT_GT(volume, 0.0f) << "the surface faces inwards";
        // The tolerance leaves room for flat facets cutting inside a curve: a regular 24-gon, for
        // example, covers about 98.9% of its circle.
        EXPECT_NEAR(volume, c.Volume, 0.07f * c.Volume);
    }
}

// The row's Name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllKinds, PrimitiveMeshTest, ::testing::ValuesIn(PrimitiveCases),
                         [](const ::testing::TestParamInfo<PrimitiveCase>& info) { return info.param.Name; });

// The coarse detail must stand in for the full one: same size, still sealed and facing out, and
// a real saving; flat shapes and meshes that are not shared primitives have no coarse form.
TEST(PrimitiveMeshDetail, CoarseCurvedPrimitivesKeepTheirShapeWithAboutAQuarterOfTheTriangles)
{
    for (const PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Cylinder, PrimitiveType::Capsule,
                                     PrimitiveType::Cone, PrimitiveType::Torus}) {
        // All the kinds run in one test, so a failure needs the enum value to show which one it
        // came from.
        SCOPED_TRACE(static_cast<int>(type));
        const auto full = PrimitiveMeshes::Get(type);
        const auto coarse = PrimitiveMeshes::CoarseOf(full.get());
        ASSERT_NE(coarse, nullptr);
        // Compares pointers: both calls must hand out the same cached mesh, not equal copies.
        EXPECT_EQ(coarse, PrimitiveMeshes::Get(type, PrimitiveDetail::Coarse));
        ASSERT_TRUE(coarse->IsValid());
        EXPECT_EQ(UnmatchedEdges(*coarse), 0);
        EXPECT_GT(SignedVolume(*coarse), 0.0f);
        EXPECT_NEAR(SignedVolume(*coarse), SignedVolume(*full), 0.1f * SignedVolume(*full));
        const MeshBounds a = ComputeBounds(*full);
        const MeshBounds b = ComputeBounds(*coarse);
        EXPECT_NEAR(glm::length(a.Size() - b.Size()), 0.0f, 0.05f);
        const double share = static_cast<double>(coarse->TriangleCount()) / static_cast<double>(full->TriangleCount());
        // For the sphere's 720 triangles this means fewer than 396.
        EXPECT_LT(share, 0.55);
        EXPECT_EQ(PrimitiveMeshes::CoarseOf(coarse.get()), nullptr) << "a coarse mesh has no coarser form";
    }
    for (const PrimitiveType type : {PrimitiveType::Box, PrimitiveType::Plane, PrimitiveType::Quad}) {
        EXPECT_EQ(PrimitiveMeshes::CoarseOf(PrimitiveMeshes::Get(type).get()), nullptr);
        // Unlike CoarseOf, which answers null for these shapes, Get falls back to the full mesh
        // when asked for the coarse detail.
        EXPECT_EQ(PrimitiveMeshes::Get(type, PrimitiveDetail::Coarse), PrimitiveMeshes::Get(type));
    }
    // Has a sphere's shape but not the cached mesh's address, and the lookup goes by address.
    const Mesh own = BuildSphere();
    EXPECT_EQ(PrimitiveMeshes::CoarseOf(&own), nullptr) << "only the shared primitives are swapped";
    EXPECT_EQ(PrimitiveMeshes::CoarseOf(nullptr), nullptr);
}

TEST(PrimitiveMeshBuilders, SizesScaleTheShapesAndAShortCapsuleBecomesASphere)
{
    const MeshBounds box = ComputeBounds(BuildBox({2.0f, 4.0f, 6.0f}));
    EXPECT_EQ(box.Min, Vec3(-1.0f, -2.0f, -3.0f));
    EXPECT_EQ(box.Max, Vec3(1.0f, 2.0f, 3.0f));

    // Asked for less than its diameter, a capsule is its two hemispheres, still sealed.
    const Mesh capsule = BuildCapsule(0.5f, 0.2f, 12, 4);
    // The height asked for, 0.2, is less than the diameter 2 * 0.5, so the result is 1 high.
    EXPECT_NEAR(ComputeBounds(capsule).Size().y, 1.0f, 1e-5f);
    EXPECT_EQ(UnmatchedEdges(capsule), 0);
    EXPECT_GT(SignedVolume(capsule), 0.0f);

    // None builds an empty mesh, and an empty mesh has bounds of zero size instead of inverted or
    // infinite ones.
    EXPECT_TRUE(BuildPrimitive(PrimitiveType::None).Empty());
    EXPECT_EQ(ComputeBounds(Mesh{}).Size(), Vec3(0.0f));
}

class MeshFilterTest : public FxFixture {};

TEST_F(MeshFilterTest, PrimitivesAreSharedUntilTheCacheIsReset)
{
    auto& first = CreateObject("A").AddComponent<MeshFilter>();
    auto& second = CreateObject("B").AddComponent<MeshFilter>();
    EXPECT_EQ(first.SharedMesh(), nullptr);

    first.SetPrimitive(PrimitiveType::Sphere);
    second.SetPrimitive(PrimitiveType::Sphere);
    ASSERT_NE(first.SharedMesh(), nullptr);
    EXPECT_EQ(first.SharedMesh(), second.SharedMesh());
    EXPECT_EQ(first.SharedMesh(), PrimitiveMeshes::Get(PrimitiveType::Sphere));

    // Holding the old mesh keeps it alive across the reset, so the rebuilt one cannot land at the
    // same address and make the comparison below fail by chance.
    const auto kept = first.SharedMesh();
    PrimitiveMeshes::Reset();
    EXPECT_NE(PrimitiveMeshes::Get(PrimitiveType::Sphere), kept);
    EXPECT_EQ(first.SharedMesh(), kept) << "holders keep the mesh they have";

    auto custom = std::make_shared<const Mesh>(BuildQuad({2.0f, 2.0f}));
    first.SetSharedMesh(custom);
    EXPECT_EQ(first.SharedMesh(), custom);
    // A custom mesh clears the primitive kind, so the filter no longer claims to show a sphere.
    EXPECT_EQ(first.Primitive(), PrimitiveType::None);
    EXPECT_EQ(PrimitiveMeshes::Get(PrimitiveType::None), nullptr);
}

} // namespace
} // namespace eng::test
