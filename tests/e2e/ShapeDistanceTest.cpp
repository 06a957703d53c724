// The quick nearness test of the bot's and the checker's shapes answers as the exact distance
// does, for shapes of each kind turned in the world and segments passing through, beside and far
// from them.

#include "app/ShapeDistance.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <string>

namespace sightrun::app {
namespace {

using eng::Vec3;

TEST(ShapeDistanceTest, NearerAgreesWithTheExactDistance)
{
    const eng::Mat4 turned = glm::rotate(glm::translate(eng::Mat4(1.0f), Vec3(0.5f, 1.0f, 2.0f)), 0.7f,
                                         glm::normalize(Vec3(1.0f, 2.0f, 0.5f)));
    eng::ColliderShape box;
    box.Kind = eng::ColliderShapeKind::Box;
    box.Size = Vec3(4.0f, 1.0f, 0.5f);
    eng::ColliderShape capsule;
    capsule.Kind = eng::ColliderShapeKind::Capsule;
    capsule.Radius = 0.4f;
    capsule.Height = 3.0f;
    eng::ColliderShape sphere;
    sphere.Kind = eng::ColliderShapeKind::Sphere;
    sphere.Radius = 0.8f;
    int near = 0;
    int far = 0;
    for (const eng::ColliderShape& shape : {box, capsule, sphere}) {
        const WorldShape placed = PlaceShape(shape, glm::scale(turned, Vec3(1.0f, 1.5f, 1.0f)));
        // Upright segments like the runner's axis, on a grid around the shape and well beyond it.
        for (float x = -6.0f; x <= 7.0f; x += 0.5f) {
            for (float z = -4.0f; z <= 8.0f; z += 0.5f) {
                const Segment axis{Vec3(x, 0.0f, z), Vec3(x, 1.6f, z)};
                const float distance = Distance(axis, placed);
                for (const float reach : {0.3f, 1.0f, 2.5f}) {
                    const bool nearer = Nearer(axis, placed, reach);
                    EXPECT_EQ(nearer, distance < reach) << "at " << x << ", " << z << " within " << reach;
                    ++(nearer ? near : far);
                }
            }
        }
    }
    // The grid has cases of both answers, so neither can be the only one given.
    EXPECT_GT(near, 100);
    EXPECT_GT(far, 100);
}

} // namespace
} // namespace sightrun::app
