/*
 * Checks that a simulated body answers gravity, forces, contacts and the kinematic switch with
 * motion that can be worked out by hand. A test places its pieces, changes force, velocity or
 * transform from code, advances the world with Step and reads position and velocity back. World
 * gravity is set through a static call and shared by the bodies, while CreatePiece leaves it off
 * by default so that a push can be measured alone. The expected numbers rest on a fixed step of
 * 0.02 s.
 */
#include "tests/engine/physics/PhysicsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng::test {
namespace {

class RigidbodyTest : public PhysicsFixture {
protected:
    /// A dynamic unit box at `position`, floating (no gravity) unless asked.
    SceneObject& CreatePiece(std::string name, const Vec3& position, float mass, bool useGravity = false)
    {
        SceneObject& piece = CreateBody(std::move(name), position, false);
        piece.AddComponent<BoxCollider>();
        BodyOf(piece).SetMass(mass);
        BodyOf(piece).SetUseGravity(useGravity);
        return piece;
    }
};

struct FallCase {
    const char* Name;
    // Signed along Y and negative in both cases. A positive value would turn the expected drop,
    // and with it the tolerance derived from it, negative, which EXPECT_NEAR can't meet.
    float Gravity;
};

class FallTest : public RigidbodyTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, DynamicBodyFallsUnderWorldGravityAndWritesItsTransformBack)
{
    Physics::SetGravity({0.0f, GetParam().Gravity, 0.0f});
    SceneObject& piece = CreatePiece("Piece", {1.0f, 100.0f, 2.0f}, 1.0f, true);

    const int steps = 50; // one second
    Step(steps);

    // Bullet integrates velocity first, so after n steps the drop is g dt^2 n (n + 1) / 2.
    const float dt = Time::FixedDeltaTime();
    // With a step of 0.02 s, -9.81 gives 9.81 * 0.0004 * 50 * 51 / 2 = 5.003 where the continuous
    // formula gives 4.905; -100 gives 51 instead of 50.
    const float expectedDrop = -GetParam().Gravity * dt * dt * steps * (steps + 1) / 2.0f;
    const Vec3 position = piece.GetTransform().Position();
    EXPECT_NEAR(100.0f - position.y, expectedDrop, expectedDrop * 0.03f);
    EXPECT_NEAR(position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(position.z, 2.0f, 1e-4f);
    EXPECT_NEAR(BodyOf(piece).Velocity().y, GetParam().Gravity * steps * dt, 0.05f * std::abs(GetParam().Gravity));
}

INSTANTIATE_TEST_SUITE_P(WorldGravity, FallTest,
                         ::testing::Values(FallCase{"Earth", -9.81f}, FallCase{"Runner", -100.0f}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(RigidbodyTest, GravityChangeReachesABodyAlreadyFalling)
{
    SceneObject& piece = CreatePiece("Piece", {0.0f, 0.0f, 0.0f}, 1.0f, true);
    Step(10);
    // Only the gain since this reading is compared, so the gravity in force before the change
    // doesn't matter. Ten steps at -100 add -100 * 10 * 0.02 = -20.
    const float before = BodyOf(piece).Velocity().y;
    Physics::SetGravity({0.0f, -100.0f, 0.0f});
    Step(10);
    EXPECT_NEAR(BodyOf(piece).Velocity().y - before, -100.0f * 10 * Time::FixedDeltaTime(), 0.5f);

    BodyOf(piece).SetUseGravity(false);
    const float coasting = BodyOf(piece).Velocity().y;
    Step(10);
    EXPECT_NEAR(BodyOf(piece).Velocity().y, coasting, 1e-3f) << "no gravity: it coasts";
}

// The parameter tells whether the pieces go through five steps as kinematic bodies before they are
// freed.
class DebrisLaunchTest : public RigidbodyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DebrisLaunchTest, ImpulseMovesALightPieceFasterThanAHeavyOne)
{
    // As a burst does it: pieces ride kinematic under the moving obstacle, then are freed and
    // kicked in the same frame. What they had from riding along must not add to the kick.
    const bool simulatedBefore = GetParam();
    SceneObject& effect = CreateObject("Effect");
    SceneObject& light = effect.CreateChild("Light");
    SceneObject& heavy = effect.CreateChild("Heavy");
    heavy.GetTransform().SetLocalPosition({0.0f, 0.0f, 5.0f});
    for (SceneObject* piece : {&light, &heavy}) {
        auto& body = piece->AddComponent<Rigidbody>();
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        piece->AddComponent<BoxCollider>();
    }
    BodyOf(light).SetMass(1.0f);
    BodyOf(heavy).SetMass(5.0f);
    if (simulatedBefore) {
        for (int i = 0; i < 5; ++i) {
            // 0.1 up per step of 0.02 s is 5 units a second, the speed a kinematic piece must
            // report although only its parent is moved.
            effect.GetTransform().SetPosition(effect.GetTransform().Position() + Vec3(0.0f, 0.1f, 0.0f));
            Step();
        }
        ASSERT_NEAR(BodyOf(light).Velocity().y, 5.0f, 1e-3f) << "riding along";
    }
    const Vec3 lightStart = light.GetTransform().Position();
    const Vec3 heavyStart = heavy.GetTransform().Position();

    for (SceneObject* piece : {&light, &heavy}) {
        // Freeing comes first: a body that is still kinematic ignores the impulse.
        BodyOf(*piece).SetIsKinematic(false);
        BodyOf(*piece).AddForce({10.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    }
    Step(10);

    // An impulse of 10 gives 10 / 1 = 10 and 10 / 5 = 2. The whole vector is compared, so a
    // leftover of the upward 5 would fail too.
    EXPECT_NEAR(glm::length(BodyOf(light).Velocity() - Vec3(10.0f, 0.0f, 0.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(BodyOf(heavy).Velocity() - Vec3(2.0f, 0.0f, 0.0f)), 0.0f, 1e-3f);
    const float seconds = 10 * Time::FixedDeltaTime();
    EXPECT_NEAR(glm::length(light.GetTransform().Position() - lightStart - Vec3(10.0f * seconds, 0.0f, 0.0f)), 0.0f,
                1e-3f);
    EXPECT_NEAR(glm::length(heavy.GetTransform().Position() - heavyStart - Vec3(2.0f * seconds, 0.0f, 0.0f)), 0.0f,
                1e-3f);
}

INSTANTIATE_TEST_SUITE_P(BuiltOrNew, DebrisLaunchTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AfterAStep" : "SameFrameAsCreated"; });

struct ForceCase {
    const char* Name;
    ForceMode Mode;
    float ExpectedVelocity; // of a 2 kg body pushed with 10 along X, after one step
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, EachModeChangesVelocityByItsOwnRule)
{
    SceneObject& piece = CreatePiece("Piece", {0.0f, 0.0f, 0.0f}, 2.0f);
    Step();
    BodyOf(piece).AddForce({10.0f, 0.0f, 0.0f}, GetParam().Mode);
    Step();
    EXPECT_NEAR(BodyOf(piece).Velocity().x, GetParam().ExpectedVelocity, 1e-4f);
    Step();
    EXPECT_NEAR(BodyOf(piece).Velocity().x, GetParam().ExpectedVelocity, 1e-4f) << "forces last one step only";
}

// The mass of 2 keeps the four results apart: 10 / 2 = 5, 10, 10 / 2 * 0.02 = 0.1 and 10 * 0.02 =
// 0.2. Impulse and Force divide by mass; Force and Acceleration also scale with the length of the
// step.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Impulse", ForceMode::Impulse, 5.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f},
                                           ForceCase{"Force", ForceMode::Force, 10.0f / 2.0f * 0.02f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10.0f * 0.02f}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(RigidbodyTest, SwitchingBackToKinematicFreezesAPieceWhereItIs)
{
    SceneObject& piece = CreatePiece("Piece", {0.0f, 0.0f, 0.0f}, 1.0f, true);
    Step();
    BodyOf(piece).AddForce({3.0f, 8.0f, 0.0f}, ForceMode::Impulse);
    Step(10);
    const Vec3 flying = piece.GetTransform().Position();
    // Ten steps at 3 along X alone come to 0.6, so the piece has clearly left its start before it
    // is frozen.
    ASSERT_GT(glm::length(flying), 0.5f);

    BodyOf(piece).SetIsKinematic(true);
    BodyOf(piece).AddForce({100.0f, 0.0f, 0.0f}, ForceMode::Impulse); // ignored while kinematic
    Step(20);
    EXPECT_EQ(piece.GetTransform().Position(), flying);
    EXPECT_NEAR(glm::length(BodyOf(piece).Velocity()), 0.0f, 1e-5f);

    // Put back by code, it stays there: nothing writes over a kinematic body.
    piece.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Step(5);
    EXPECT_EQ(piece.GetTransform().Position(), Vec3(0.0f));

    // Freed again, it starts from rest at its new place.
    BodyOf(piece).SetIsKinematic(false);
    // One step at the old speed of 3 would show as 0.06 in X and the ignored impulse of 100 as
    // 2.0, so neither was kept for later.
    Step();
    EXPECT_NEAR(piece.GetTransform().Position().x, 0.0f, 1e-5f);
    EXPECT_LT(BodyOf(piece).Velocity().y, 0.0f) << "falling again";
}

TEST_F(RigidbodyTest, DynamicBodyMovedByCodeJumpsThereAndKeepsItsVelocity)
{
    SceneObject& piece = CreatePiece("Piece", {0.0f, 0.0f, 0.0f}, 1.0f);
    BodyOf(piece).SetVelocity({1.0f, 0.0f, 0.0f});
    Step(5);
    Vec3 placed = piece.GetTransform().Position();
    placed.y = 50.0f;
    piece.GetTransform().SetPosition(placed);
    Step();
    const Vec3 position = piece.GetTransform().Position();
    EXPECT_NEAR(position.y, 50.0f, 1e-4f);
    // Five steps at speed 1 reached 0.1, and the step after the jump still adds its 0.02.
    EXPECT_NEAR(position.x, 6 * 0.02f, 1e-4f);
    EXPECT_NEAR(BodyOf(piece).Velocity().x, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyPushesADynamicOne)
{
    SceneObject& pusher = CreateBody("Pusher", {-2.0f, 0.0f, 0.0f}, true);
    pusher.AddComponent<BoxCollider>();
    SceneObject& crate = CreatePiece("Crate", {0.0f, 0.0f, 0.0f}, 1.0f);
    Step();
    // The pusher goes from -2 to 1 at 5 units a second. Unit boxes meet when their centres are 1
    // apart, so contact starts after about ten steps and the crate's centre should end near 2 or
    // beyond.
    for (int i = 0; i < 30; ++i) {
        Transform& t = pusher.GetTransform();
        t.SetPosition(t.Position() + Vec3(0.1f, 0.0f, 0.0f));
        Step();
    }
    EXPECT_GT(crate.GetTransform().Position().x, 1.0f) << "shoved ahead of the pusher";
    EXPECT_GT(BodyOf(crate).Velocity().x, 1.0f);
}

TEST_F(RigidbodyTest, MassBelowTheMinimumIsRaisedWithAWarning)
{
    SceneObject& piece = CreatePiece("Piece", {0.0f, 0.0f, 0.0f}, 0.0f);
    EXPECT_GT(BodyOf(piece).Mass(), 0.0f);
    EXPECT_TRUE(HasLogLine(LogLevel::Warning, "mass"));
    Step(); // a massless dynamic body would be static to Bullet; this one must move
    // VelocityChange leaves mass out of the sum, so the check doesn't depend on which minimum the
    // mass was raised to.
    BodyOf(piece).AddForce({1.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    Step();
    EXPECT_GT(piece.GetTransform().Position().x, 0.0f);
}

} // namespace
} // namespace eng::test
