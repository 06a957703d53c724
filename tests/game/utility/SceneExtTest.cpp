/*
 * Covers the helpers that SceneExt adds around scene objects, components, colours, rotations and
 * routines. Tests that need objects build small trees in the fixture's scene and call Step where
 * an effect has to last into later frames or a destruction has to complete. The rest compare plain
 * values, with attention to the edges: bits outside a mask, malformed colour text and references
 * whose object has been destroyed.
 */
#include "utility/SceneExt.h"

#include "engine/data/Asset.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <regex>

namespace sightrun::test {
namespace {

// Two unrelated empty components, so that a lookup by type has one to find and one to pass over.
class Marker : public eng::Component {};
class Other : public eng::Component {};

class ProbeAsset : public eng::Asset {};

// Exists only to give the log name a template type to shorten.
template <typename T>
class Box {};

using SceneExtTest = GameFixture;

TEST_F(SceneExtTest, LogPrefixesNameClassAndObject)
{
    auto& marker = GameScene->CreateObject("Runner").AddComponent<Marker>();
    EXPECT_EQ(SceneExt::ComponentName(marker), "Marker:: (Runner) ");

    ProbeAsset asset;
    // The log shows the file name of this path, without folders and extension.
    asset.SetPath("assets/settings/GameSettings.json");
    EXPECT_EQ(SceneExt::AssetLogName(asset), "ProbeAsset:: (GameSettings) ");
    // Types with nothing to name lead with the bare class name, template arguments left out.
    EXPECT_EQ(SceneExt::TypeLogName<Marker>(), "Marker:: ");
    // The argument has brackets and a qualified name of its own; both must vanish together with
    // the enclosing namespace, leaving Box.
    EXPECT_EQ(SceneExt::TypeLogName<Box<std::vector<int>>>(), "Box:: ");

    SceneExt::ComponentNotAssigned(marker);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], "Marker:: (Runner) Component not assigned in the inspector");
}

TEST_F(SceneExtTest, IsActiveFollowsObjectComponentAndDestruction)
{
    eng::SceneObject& parent = GameScene->CreateObject("Parent");
    eng::SceneObject& child = parent.CreateChild("Child");
    auto& marker = child.AddComponent<Marker>();
    const eng::Ref<Marker> ref(marker);
    EXPECT_TRUE(SceneExt::IsActive(ref));
    EXPECT_TRUE(SceneExt::IsActive(&child));

    marker.SetEnabled(false);
    EXPECT_FALSE(SceneExt::IsActive(ref));
    marker.SetEnabled(true);
    // The child's own switch and the component stay on here; the parent alone makes both checks
    // fail.
    parent.SetActive(false);
    EXPECT_FALSE(SceneExt::IsActive(ref));
    EXPECT_FALSE(SceneExt::IsActive(&child));
    parent.SetActive(true);

    const eng::Ref<eng::SceneObject> childRef(child);
    World().Destroy(parent);
    EXPECT_FALSE(SceneExt::IsActive(ref)) << "already off in the frame of its destruction";
    Step();
    // Asked again once the step has carried out the destruction: the references must still answer
    // false.
    EXPECT_FALSE(SceneExt::IsActive(ref));
    EXPECT_FALSE(SceneExt::IsActive(childRef));
}

TEST_F(SceneExtTest, ComponentInParentRespectsInactiveObjects)
{
    eng::SceneObject& root = GameScene->CreateObject("Root");
    auto& rootMarker = root.AddComponent<Marker>();
    eng::SceneObject& middle = root.CreateChild("Middle");
    auto& middleMarker = middle.AddComponent<Marker>();
    auto& leaf = middle.CreateChild("Leaf").AddComponent<Other>();

    // Leaf carries no Marker itself, so the nearest one above it is found. With Middle off, the
    // search goes on to Root unless inactive objects are asked for.
    EXPECT_EQ(SceneExt::GetComponentInParent<Marker>(leaf), &middleMarker);
    middle.SetActive(false);
    EXPECT_EQ(SceneExt::GetComponentInParent<Marker>(leaf), &rootMarker);
    EXPECT_EQ(SceneExt::GetComponentInParent<Marker>(leaf, true), &middleMarker);

    // Root has no Other yet, so the first call adds one; the second must return that same instance
    // and not add another.
    auto& added = SceneExt::GetAddComponent<Other>(root);
    EXPECT_EQ(&SceneExt::GetAddComponent<Other>(root), &added);
}

TEST_F(SceneExtTest, LayerMasks)
{
    // 0b1010 has bits 1 and 3 set.
    EXPECT_TRUE(SceneExt::Contains(0b1010u, 3));
    EXPECT_FALSE(SceneExt::Contains(0b1010u, 2));
    // A 32-bit mask has layers 0 to 31. Shifting by 32 or -1 is undefined in C++, so such layers
    // have to be turned down before any shift.
    EXPECT_FALSE(SceneExt::Contains(0xFFFFFFFFu, 32));
    EXPECT_FALSE(SceneExt::Contains(0xFFFFFFFFu, -1));
    EXPECT_EQ(SceneExt::MaskToLayer(1u << 8), 8);
    EXPECT_EQ(SceneExt::MaskToLayer(1u), 0);
    EXPECT_EQ(SceneExt::MaskToLayer(1u << 31), 31);
    // An empty mask has no layer, and 0 is already the answer for the lowest bit, hence -1.
    EXPECT_EQ(SceneExt::MaskToLayer(0u), -1);
}

TEST_F(SceneExtTest, HexColours)
{
    const auto orange = SceneExt::HexToColor("#FF8000");
    ASSERT_TRUE(orange);
    EXPECT_FLOAT_EQ(orange->r, 1.0f);
    // Hex 80 is 128 of 255, so green is slightly above one half.
    EXPECT_FLOAT_EQ(orange->g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(orange->b, 0.0f);
    EXPECT_FLOAT_EQ(orange->a, 1.0f);
    EXPECT_EQ(SceneExt::HexToColor("00ff00cc"), eng::Color(0.0f, 1.0f, 0.0f, 1.0f)) << "digits past six are ignored";
    EXPECT_FALSE(SceneExt::HexToColor("12345"));
    EXPECT_FALSE(SceneExt::HexToColor("12G456"));
}

TEST_F(SceneExtTest, ClampXAxisLimitsTheTilt)
{
    // An 80 degree turn about x has x = sin 40 and w = cos 40. The clamp works on the quotient x /
    // w, the tangent of half the angle, and leaves w at 1; a limit of 30 degrees gives x = tan 15,
    // about 0.268. The checks therefore recover the angle as twice the arctangent of x, and the
    // result is not of unit length.
    const eng::Quat tilted = glm::angleAxis(glm::radians(80.0f), eng::Vec3(1.0f, 0.0f, 0.0f));
    const eng::Quat clamped = SceneExt::ClampXAxis(tilted, -30.0f, 30.0f);
    EXPECT_FLOAT_EQ(clamped.w, 1.0f);
    EXPECT_NEAR(2.0f * glm::degrees(std::atan(clamped.x)), 30.0f, 1e-3f);
    const eng::Quat inside = SceneExt::ClampXAxis(glm::angleAxis(glm::radians(10.0f), eng::Vec3(1, 0, 0)), -30, 30);
    EXPECT_NEAR(2.0f * glm::degrees(std::atan(inside.x)), 10.0f, 1e-3f);
}

TEST_F(SceneExtTest, MoveTowardsStepsEachChannel)
{
    // Blue is 0.05 from its target, less than the step of 0.1, and must not overshoot to 0.6.
    const eng::Color moved = SceneExt::MoveTowards({0.0f, 1.0f, 0.5f, 1.0f}, {1.0f, 0.0f, 0.55f, 1.0f}, 0.1f);
    EXPECT_FLOAT_EQ(moved.r, 0.1f);
    EXPECT_FLOAT_EQ(moved.g, 0.9f);
    EXPECT_FLOAT_EQ(moved.b, 0.55f) << "a channel closer than the step lands on the target";
    EXPECT_FLOAT_EQ(moved.a, 1.0f);
}

TEST_F(SceneExtTest, UniqueIdsCarryTheNameAndDiffer)
{
    eng::SceneObject& coin = GameScene->CreateObject("Coin");
    const std::string a = SceneExt::GenerateUniqueId(coin);
    const std::string b = SceneExt::GenerateUniqueId(coin);
    // The fixed 4 and the digit from 89ab are the version and variant marks of a random UUID.
    const std::regex guid("Coin_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    EXPECT_TRUE(std::regex_match(a, guid)) << a;
    EXPECT_NE(a, b);
    EXPECT_TRUE(std::regex_match(SceneExt::GenerateUniqueIdByName(coin), std::regex("Coin_[0-9]+")));
}

TEST_F(SceneExtTest, StopEndsARoutineAndEmptiesTheHandle)
{
    auto& owner = GameScene->CreateObject("Owner").AddComponent<Marker>();
    int frames = 0;
    // The count comes in as a parameter and not as a capture: a coroutine keeps its parameters in
    // its own frame, while captures live in the lambda object.
    auto counter = [](int& count) -> eng::Routine {
        while (true) {
            ++count;
            co_await eng::NextFrame{};
        }
    };
    eng::RoutineHandle handle = eng::StartRoutine(owner, counter(frames));
    Step();
    SceneExt::Stop(handle);
    EXPECT_FALSE(handle.IsRunning());
    const int stoppedAt = frames;
    Step(3);
    EXPECT_EQ(frames, stoppedAt);
    SceneExt::Stop(handle); // stopping an empty handle does nothing
}

} // namespace
} // namespace sightrun::test
