/*
 * Checks the camera's projection from world to screen and its layer mask. Most checks call the
 * camera directly after setting its pose or lens, with no frame stepped in between. Screen points
 * are in pixels with y growing upwards, and their z is the distance in front of the camera.
 */
#include "tests/support/WorldFixture.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace eng::test {
namespace {

using CameraTest = WorldFixture;

// One world point and the pixel position and depth it should project to; Name labels a failure
// through SCOPED_TRACE.
struct ScreenCase {
    std::string Name;
    Vec3 World;
    Vec3 Screen;
};

TEST_F(CameraTest, WorldToScreenOfPointsOnTheAxes)
{
    // 60 degrees tall and 800 by 600: at depth 10 the view is 2 * 10 * tan(30) tall.
    Camera& camera = CreateObject("Camera").AddComponent<Camera>();
    const Vec2 viewport{800.0f, 600.0f};
    // About 5.77, and 7.70 for the half width at 4:3. In the last case 5.77 is half of the 11.55
    // visible at depth 20, so y is 300 + 150 = 450.
    const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
    const float halfWidth = halfHeight * 800.0f / 600.0f;
    const std::vector<ScreenCase> cases = {
        {"straight ahead is the centre", {0, 0, 10}, {400, 300, 10}},
        {"+X edge is the right edge", {halfWidth, 0, 10}, {800, 300, 10}},
        {"-X edge is the left edge", {-halfWidth, 0, 10}, {0, 300, 10}},
        {"+Y is up the screen", {0, halfHeight, 10}, {400, 600, 10}},
        {"halfway up at twice the depth", {0, halfHeight, 20}, {400, 450, 20}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Vec3 screen = camera.WorldToScreenPoint(c.World, viewport);
        EXPECT_NEAR(screen.x, c.Screen.x, 1e-2f);
        EXPECT_NEAR(screen.y, c.Screen.y, 1e-2f);
        EXPECT_NEAR(screen.z, c.Screen.z, 1e-4f);
    }
    // The sign of z is what tells a point behind the camera from one in front.
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}, viewport).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, WorldToScreenFollowsThePoseAndTheOrthographicLens)
{
    Camera& camera = CreateObject("Camera").AddComponent<Camera>();
    camera.GetTransform().SetPosition({5, 1, 0});
    camera.GetTransform().SetEulerAngles({0, 90, 0}); // looking along +X, right is -Z
    const Vec2 viewport{100.0f, 100.0f};
    const Vec3 ahead = camera.WorldToScreenPoint({15, 1, 0}, viewport);
    EXPECT_NEAR(ahead.x, 50.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 50.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_GT(camera.WorldToScreenPoint({15, 1, -1}, viewport).x, 50.0f) << "-Z is to the right";

    camera.Orthographic = true;
    camera.OrthographicSize = 4.0f;
    for (const float depth : {2.0f, 50.0f}) {
        // The point is 4 above the camera, which stands at y = 1, so it meets the top edge
        // exactly. The viewport is square, so 4 to the side meets the left edge below.
        const Vec3 top = camera.WorldToScreenPoint({5 + depth, 5, 0}, viewport);
        EXPECT_NEAR(top.y, 100.0f, 1e-3f) << "orthographic size is half the height at any depth";
        const Vec3 side = camera.WorldToScreenPoint({5 + depth, 1, 4}, viewport);
        EXPECT_NEAR(side.x, 0.0f, 1e-3f) << "+Z is to the left";
    }
}

TEST_F(CameraTest, CullingMaskSelectsLayers)
{
    Camera& camera = CreateObject("Camera").AddComponent<Camera>();
    EXPECT_TRUE(camera.DrawsLayer(0));
    EXPECT_TRUE(camera.DrawsLayer(31));
    // The unsigned 1u matters for layer 31, whose bit is the sign bit of an int.
    camera.CullingMask = (1u << 3) | (1u << 31);
    EXPECT_TRUE(camera.DrawsLayer(3));
    EXPECT_TRUE(camera.DrawsLayer(31));
    EXPECT_FALSE(camera.DrawsLayer(0));
    EXPECT_FALSE(camera.DrawsLayer(4));
    // -1 and 32 have no bit in the mask, and shifting a 32-bit value by them is undefined, so they
    // have to be turned away rather than shifted.
    EXPECT_FALSE(camera.DrawsLayer(-1));
    EXPECT_FALSE(camera.DrawsLayer(32));
}

} // namespace
} // namespace eng::test
