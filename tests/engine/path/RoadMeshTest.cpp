/*
 * Checks the ribbon mesh built from a road spline: a straight road against exact positions, UVs
 * and normals, a transformed bend against its width and local space, and roads with no length.
 * Vertices come in left and right pairs, one pair per cross-section, and the index arithmetic in
 * the tests relies on that order.
 */
#include "tests/engine/path/RoadFixture.h"

#include "engine/core/Transform.h"
#include "engine/path/RoadMesh.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

using RoadMeshTest = RoadFixture;

/// Every triangle's winding agrees with its vertices' normals.
void ExpectTrianglesFaceTheirNormals(const Mesh& mesh)
{
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const Vec3& a = mesh.Positions[mesh.Indices[3 * t]];
        const Vec3& b = mesh.Positions[mesh.Indices[3 * t + 1]];
        const Vec3& c = mesh.Positions[mesh.Indices[3 * t + 2]];
        const Vec3 face = glm::cross(b - a, c - a);
        // A zero-area triangle has to stop the helper here, since normalizing its face vector
        // would give NaN. The assertion returns from this helper only, so the calling test carries
        // on.
        ASSERT_GT(glm::length(face), 0.0f) << "triangle " << t;
        EXPECT_GT(glm::dot(glm::normalize(face), mesh.Normals[mesh.Indices[3 * t]]), 0.99f) << "triangle " << t;
    }
}

TEST_F(RoadMeshTest, StraightRibbonHasTheWidthUvsAndUpwardFaces)
{
    const Spline& road = MakeRoad({{0, 0, 0}, {0, 0, 10}});
    const Mesh mesh = BuildRoadMesh(road, {.Width = 4.0f, .Spacing = 2.5f, .UvTileLength = 5.0f});
    ASSERT_TRUE(mesh.IsValid());
    // Ten units at a spacing of 2.5 make four strips, so 5 pairs of vertices and 4 * 2 = 8
    // triangles.
    ASSERT_EQ(mesh.VertexCount(), 10u); // five cross-sections
    EXPECT_EQ(mesh.TriangleCount(), 8u);
    for (std::size_t section = 0; section < 5; ++section) {
        const float z = 2.5f * static_cast<float>(section);
        EXPECT_LT(glm::length(mesh.Positions[2 * section] - Vec3(-2, 0, z)), 1e-4f) << "left of " << section;
        EXPECT_LT(glm::length(mesh.Positions[2 * section + 1] - Vec3(2, 0, z)), 1e-4f) << "right of " << section;
        EXPECT_EQ(mesh.Uvs[2 * section], Vec2(0.0f, z / 5.0f));
        EXPECT_EQ(mesh.Uvs[2 * section + 1], Vec2(1.0f, z / 5.0f));
        EXPECT_LT(glm::length(mesh.Normals[2 * section] - axis::Up), 1e-4f);
    }
    ExpectTrianglesFaceTheirNormals(mesh);
}

TEST_F(RoadMeshTest, BendKeepsItsWidthAndIsBuiltInTheRoadsOwnSpace)
{
    Spline& road = MakeRoad(SBend(8, 25.0f));
    road.GetTransform().SetPosition({50, 3, 0});
    road.GetTransform().SetEulerAngles({0, 30, 0});
    // The transform changed after the road was made, so the spline is refreshed before the mesh is
    // built from it.
    road.Refresh();
    const Mesh mesh = BuildRoadMesh(road, {.Width = 6.0f, .Spacing = 1.0f});
    ASSERT_TRUE(mesh.IsValid());
    ASSERT_FALSE(mesh.Empty());
    for (std::size_t i = 0; i + 1 < mesh.VertexCount(); i += 2) {
        EXPECT_NEAR(glm::length(mesh.Positions[i + 1] - mesh.Positions[i]), 6.0f, 1e-3f);
        // Local space: the ribbon lies in the road object's own XZ plane.
        EXPECT_NEAR(mesh.Positions[i].y, 0.0f, 1e-3f);
    }
    // The last cross-section sits on the last point, in local coordinates.
    const Vec3 lastCentre = 0.5f * (mesh.Positions[mesh.VertexCount() - 1] + mesh.Positions[mesh.VertexCount() - 2]);
    // The expected point is the untransformed one: a mesh in world space would be off by the
    // position (50, 3, 0) and the 30 degree turn.
    EXPECT_LT(glm::length(lastCentre - SBend(8, 25.0f).back()), 1e-3f);
    ExpectTrianglesFaceTheirNormals(mesh);
}

TEST_F(RoadMeshTest, RoadWithoutLengthGivesAnEmptyMesh)
{
    EXPECT_TRUE(BuildRoadMesh(MakeRoad({{1, 2, 3}})).Empty());
    EXPECT_TRUE(BuildRoadMesh(MakeRoad({})).IsValid());
}

} // namespace
} // namespace eng::test
