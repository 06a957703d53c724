/*
 * Pins down how Transform composes local values through parents, what reparenting keeps, and which
 * way positive angles turn. Tests build small hierarchies through WorldFixture, change them with
 * local or world setters, and compare what is read back with values worked out by hand or captured
 * beforehand. Vectors go through Near and rotations through SameRotation, which allow for float
 * rounding and put both values in the failure text. Angles are in degrees; +Z is forward, +X right
 * and +Y up.
 */
#include "tests/support/WorldFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace eng::test {
namespace {

// Absolute and per component. The largest coordinate expected here, 16, still has float steps of
// about 2e-6, so rounding stays well below it.
constexpr float Tolerance = 1e-4f;

std::string Describe(const Vec3& v)
{
    return fmt::format("({}, {}, {})", v.x, v.y, v.z);
}
std::string Describe(const Quat& q)
{
    return fmt::format("quat({}, {}, {}, {})", q.w, q.x, q.y, q.z);
}

::testing::AssertionResult Near(const Vec3& actual, const Vec3& expected)
{
    // A 90 degree turn in floats leaves tiny residues where the exact answer is 0, so plain
    // equality would fail. A NaN component compares false and counts as a mismatch.
    if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), Vec3(Tolerance)))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Describe(actual) << " is not " << Describe(expected);
}

/// Degrees between two rotations, whatever the sign of the quaternions. Taken from the rotation
/// between them rather than from acos of their dot product, which is blind to small angles in floats.
float AngleBetween(const Quat& a, const Quat& b)
{
    // For unit quaternions this product is the turn that leads from a to b; equal rotations give
    // the identity and so an angle of 0.
    const Quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    // The vector part has length sin(half angle) and w is cos(half angle). A 90 degree turn gives
    // atan2(0.707, 0.707) = 45, doubled to 90. The negated quaternion has w = -0.707, which would
    // read 270 without abs; with it the result stays within 0 to 180.
    return glm::degrees(2.0f * std::atan2(glm::length(Vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

::testing::AssertionResult SameRotation(const Quat& actual, const Quat& expected)
{
    const float degrees = AngleBetween(actual, expected);
    // NaN fails this comparison too, so a broken quaternion is reported instead of passing.
    if (degrees < 0.01f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Describe(actual) << " is " << degrees << " degrees from "
                                         << Describe(expected);
}

using TransformTest = WorldFixture;

TEST_F(TransformTest, WorldValuesComposeThroughRotatedScaledTranslatedParents)
{
    Transform& parent = CreateObject("Parent").GetTransform();
    parent.SetLocalPosition({10.0f, 5.0f, 0.0f});
    parent.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    parent.SetLocalScale(Vec3(2.0f));
    Transform& child = parent.Owner().CreateChild("Child").GetTransform();
    child.SetLocalPosition({0.0f, 0.0f, 1.0f});
    child.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    child.SetLocalScale({1.0f, 2.0f, 3.0f});
    Transform& grandchild = child.Owner().CreateChild("Grandchild").GetTransform();
    grandchild.SetLocalPosition({0.0f, 1.0f, 0.0f});

    // Parent scale 2 doubles the offset, its yaw turns it from +Z to +X.
    EXPECT_TRUE(Near(child.Position(), {12.0f, 5.0f, 0.0f}));
    // Child: (0,1,0) scaled to (0,2,0), pitched to (0,0,2), moved to (0,0,3); then the parent.
    EXPECT_TRUE(Near(grandchild.Position(), {16.0f, 5.0f, 0.0f}));
    // The child's pitch takes +Z to -Y, which the parent's yaw leaves alone.
    EXPECT_TRUE(Near(child.Forward(), {0.0f, -1.0f, 0.0f}));
    // The pitch leaves +X alone, then the parent's yaw takes it to -Z.
    EXPECT_TRUE(Near(child.Right(), {0.0f, 0.0f, -1.0f}));
    // The product per axis of (1, 2, 3) and the parent's 2. It is exact despite the child's pitch
    // because the parent scales evenly.
    EXPECT_TRUE(Near(child.LossyScale(), {2.0f, 4.0f, 6.0f}));
    // Up goes to +Z by the pitch and to +X by the yaw, with length 1 although the child's world
    // scale on Y is 4.
    EXPECT_TRUE(Near(child.TransformDirection(axis::Up), child.Up())) << "directions ignore scale";

    const Vec3 somewhere{-3.0f, 7.0f, 2.5f};
    EXPECT_TRUE(Near(child.TransformPoint(child.InverseTransformPoint(somewhere)), somewhere));
    // The w of 1 makes the translations of both matrices count; with 0 they would go untested.
    EXPECT_TRUE(Near(Vec3(child.LocalToWorldMatrix() * child.WorldToLocalMatrix() * Vec4(somewhere, 1.0f)), somewhere));

    // A world setter has to store a value relative to the parent: (-3, 7, 2.5) less (10, 5, 0) is
    // (-13, 2, 2.5), undoing the yaw gives (-2.5, 2, -13), and halving gives (-1.25, 1, -6.5). The
    // check through parent.TransformPoint runs this back.
    child.SetPosition(somewhere);
    EXPECT_TRUE(Near(child.Position(), somewhere));
    EXPECT_TRUE(Near(parent.TransformPoint(child.LocalPosition()), somewhere));
    const Quat turned = QuatFromEuler({10.0f, 20.0f, 30.0f});
    child.SetRotation(turned);
    EXPECT_TRUE(SameRotation(child.Rotation(), turned));
    EXPECT_TRUE(SameRotation(parent.Rotation() * child.LocalRotation(), turned));
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValuesAsAsked)
{
    for (const bool worldPositionStays : {true, false}) {
        SCOPED_TRACE(worldPositionStays ? "world position stays" : "local values stay");
        Transform& parent = CreateObject("Parent").GetTransform();
        parent.SetLocalPosition({3.0f, -2.0f, 5.0f});
        parent.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        parent.SetLocalScale(Vec3(2.0f));
        Transform& child = CreateObject("Child").GetTransform();
        child.SetLocalPosition({1.0f, 2.0f, 3.0f});
        child.SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
        child.SetLocalScale({1.0f, 2.0f, 1.0f});
        // The child is still a root, so these world values equal its local ones. The same captures
        // therefore serve as expected world values in one pass and expected local values in the
        // other.
        const Vec3 position = child.Position();
        const Quat rotation = child.Rotation();
        const Vec3 scale = child.LossyScale();

        // Keeping the world position (1, 2, 3) needs the local position (1, 2, -1) under this
        // parent. Keeping the local values instead moves the child to (9, 2, 3) in the world.
        child.SetParent(&parent, worldPositionStays);
        EXPECT_EQ(child.Parent(), &parent);
        // One call has to keep the tree of scene objects in step with the tree of transforms.
        EXPECT_EQ(child.Owner().Parent(), &parent.Owner());
        if (worldPositionStays) {
            EXPECT_TRUE(Near(child.Position(), position));
            EXPECT_TRUE(SameRotation(child.Rotation(), rotation));
            EXPECT_TRUE(Near(child.LossyScale(), scale));
        } else {
            EXPECT_TRUE(Near(child.LocalPosition(), position));
            EXPECT_TRUE(SameRotation(child.LocalRotation(), rotation));
            EXPECT_TRUE(Near(child.LocalScale(), scale));
            EXPECT_TRUE(Near(child.Position(), parent.TransformPoint(position)));
        }

        const Vec3 parentedPosition = child.Position();
        child.SetParent(nullptr, true);
        EXPECT_EQ(child.Parent(), nullptr);
        EXPECT_TRUE(Near(child.Position(), parentedPosition));
        EXPECT_TRUE(Near(child.LocalPosition(), parentedPosition));
    }
}

TEST_F(TransformTest, KeepingTheWorldScaleUnderAFlatParentGivesZeroOnItsFlatAxes)
{
    Transform& parent = CreateObject("Flat").GetTransform();
    parent.SetLocalScale({2.0f, 0.0f, 4.0f});
    Transform& child = CreateObject("Child").GetTransform();
    child.SetLocalScale({1.0f, 3.0f, 2.0f});

    // The new local scale is the old world scale divided by the parent's: 1/2 = 0.5 and 2/4 = 0.5.
    // On Y, 3/0 has no finite answer, so zero is stored and the world scale of 3 on that axis is
    // lost.
    child.SetParent(&parent, true);
    EXPECT_TRUE(Near(child.LocalScale(), {0.5f, 0.0f, 0.5f}));
    EXPECT_TRUE(Near(child.LossyScale(), {1.0f, 0.0f, 2.0f}));
}

TEST_F(TransformTest, RefusedReparentingChangesNothing)
{
    Transform& parent = CreateObject("Parent").GetTransform();
    parent.SetLocalScale(Vec3(3.0f));
    Transform& child = parent.Owner().CreateChild("Child").GetTransform();
    child.SetLocalScale(Vec3(2.0f));

    // The parent cannot go under its own child.
    parent.SetParent(&child, true);
    EXPECT_EQ(parent.Parent(), nullptr);
    // Had the local scale been recomputed before the refusal, it would read 3/6 = 0.5 here.
    EXPECT_TRUE(Near(parent.LocalScale(), Vec3(3.0f)));
    EXPECT_TRUE(Near(child.LossyScale(), Vec3(6.0f)));
}

TEST_F(TransformTest, ReparentingMovesAnObjectIntoItsParentsScene)
{
    Scene& level = World().CreateScene("Level");
    SceneObject& anchor = level.CreateObject("Anchor");
    SceneObject& mover = CreateObject("Mover");
    SceneObject& rider = mover.CreateChild("Rider");

    // Only Mover is reparented, yet Rider must change scene with it and stay its child.
    mover.GetTransform().SetParent(&anchor.GetTransform());
    EXPECT_EQ(&rider.GetScene(), &level);
    EXPECT_EQ(MainScene().RootCount(), 0u);
    EXPECT_EQ(level.Find("Anchor/Mover/Rider"), &rider);
}

// One convention check: rotating from by euler, in degrees, must give to.
struct TurnCase {
    Vec3 euler;
    Vec3 from;
    Vec3 to;
};

TEST_F(TransformTest, EulerAnglesFollowTheEngineConventions)
{
    // +X tilts forward down, +Y turns forward to the right, +Z rolls right to up; applied Z, X, Y.
    const TurnCase cases[] = {
        {{90.0f, 0.0f, 0.0f}, axis::Forward, {0.0f, -1.0f, 0.0f}},
        {{0.0f, 90.0f, 0.0f}, axis::Forward, {1.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, 90.0f}, axis::Right, {0.0f, 1.0f, 0.0f}},
        {{90.0f, 90.0f, 0.0f}, axis::Forward, {0.0f, -1.0f, 0.0f}}, // X before Y
        {{90.0f, 0.0f, 90.0f}, axis::Right, {0.0f, 0.0f, 1.0f}},    // Z before X
        {{0.0f, 90.0f, 90.0f}, axis::Up, {0.0f, 0.0f, 1.0f}},       // Z before Y
    };
    // Rows with one angle fix the sign of each axis, rows with two fix the order. For (90, 90, 0),
    // X first takes +Z to -Y and Y leaves it there; Y first would take it to +X, which X then
    // leaves, so the wrong order fails.
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(Describe(c.euler));
        EXPECT_TRUE(Near(QuatFromEuler(c.euler) * c.from, c.to));
    }

    Transform& t = CreateObject("Turned").GetTransform();
    t.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Near(t.Forward(), {0.0f, -1.0f, 0.0f}));
    // Rotate turns about the object's own axes: pitching a yawed object still tilts its forward down.
    t.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    // Turning about the world X axis would leave the forward at +X, where the yaw put it, so the
    // result tells the two apart.
    t.Rotate({90.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Near(t.Forward(), {0.0f, -1.0f, 0.0f}));
}

TEST_F(TransformTest, EulerAnglesRoundTripToTheSameRotation)
{
    // Includes pitches of 90, -90 and 270, where yaw and roll turn about the same axis and the
    // split between them is arbitrary, and angles beyond one turn such as 735 = 2 * 360 + 15.
    const Vec3 angles[] = {
        {0.0f, 0.0f, 0.0f},    {30.0f, 45.0f, 60.0f},    {-30.0f, -45.0f, -60.0f}, {10.0f, 200.0f, 350.0f},
        {89.0f, 10.0f, 20.0f}, {90.0f, 30.0f, 0.0f},     {-90.0f, 0.0f, 45.0f},    {270.0f, 120.0f, 10.0f},
        {180.0f, 0.0f, 0.0f},  {45.0f, 735.0f, -370.0f}, {0.0f, 180.0f, 180.0f},   {-89.5f, 300.0f, 5.0f},
    };
    for (const Vec3& degrees : angles) {
        SCOPED_TRACE(Describe(degrees));
        const Quat rotation = QuatFromEuler(degrees);
        const Vec3 back = EulerFromQuat(rotation);
        // The range is half-open: a full turn has to read as 0, and negative inputs must come back
        // as positive angles.
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(back, Vec3(0.0f))) && glm::all(glm::lessThan(back, Vec3(360.0f))))
            << Describe(back);
        // Compares rotations, not angles, because several triples name one rotation: (180, 0, 0)
        // and (0, 180, 180) are the same turn.
        EXPECT_TRUE(SameRotation(QuatFromEuler(back), rotation)) << "read back as " << Describe(back);
    }
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget)
{
    Transform& t = CreateObject("Looker").GetTransform();
    t.SetPosition({1.0f, 1.0f, 1.0f});
    t.LookAt({5.0f, 1.0f, 1.0f});
    EXPECT_TRUE(Near(t.Forward(), axis::Right));
    EXPECT_TRUE(Near(t.Up(), axis::Up));

    t.LookAt({1.0f, 9.0f, 1.0f}); // straight up: the up hint is useless, forward must still be right
    // Up goes unchecked, because the target does not settle the roll about a vertical forward.
    EXPECT_TRUE(Near(t.Forward(), axis::Up));
}

} // namespace
} // namespace eng::test
