/*
 * Checks that a linecast fills the caller's array with the colliders it crosses, nearest first,
 * and returns how many it stored. Layer mask, segment length and array size each limit the result.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/core/Layers.h"

#include <array>

namespace eng::test {
namespace {

class LinecastTest : public PhysicsFixture {
protected:
    SceneObject& CreateBox(std::string name, const Vec3& position, int layer)
    {
        SceneObject& object = CreateObject(std::move(name));
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        object.AddComponent<BoxCollider>().SetSize(Vec3(1.0f));
        return object;
    }
};

TEST_F(LinecastTest, ReportsEveryCrossingNearestFirstWithinTheMask)
{
    const int obstacles = Layers::Register("Obstacles");
    // Created before the nearer box, so hits returned in creation order would fail the test.
    SceneObject& far = CreateBox("Far", {0, 0, 10}, obstacles);
    SceneObject& near = CreateBox("Near", {0, 0, 4}, obstacles);
    CreateBox("Ignored", {0, 0, 7}, Layers::NameToLayer("Default"));
    CreateBox("Beyond", {0, 0, 30}, obstacles);
    Step(); // the casts see the world as of the last physics step

    std::array<RaycastHit, 8> hits{};
    const std::size_t count = Simulation().Linecast({0, 0, 0}, {0, 0, 20}, hits, 1u << obstacles);
    // Stops the test before the hit colliders are dereferenced if fewer than two were found.
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(&hits[0].HitCollider->Owner(), &near);
    EXPECT_EQ(&hits[1].HitCollider->Owner(), &far);
    // The unit box centred at z = 4 has its near face at 3.5, and the normal there points back
    // towards the start.
    EXPECT_NEAR(hits[0].Distance, 3.5f, 1e-3f);
    EXPECT_NEAR(hits[0].Normal.z, -1.0f, 1e-3f);

    std::array<RaycastHit, 1> one{};
    EXPECT_EQ(Simulation().Linecast({0, 0, 0}, {0, 0, 20}, one, 1u << obstacles), 1u);
    EXPECT_EQ(&one[0].HitCollider->Owner(), &near) << "a short list keeps the nearest";
    EXPECT_EQ(Simulation().Linecast({0, 0, 0}, {0, 0, 0}, hits, ~0u), 0u) << "no length, no hits";
}

} // namespace
} // namespace eng::test
