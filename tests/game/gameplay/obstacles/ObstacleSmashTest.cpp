/*
 * Covers how an obstacle breaks apart and comes back. DestroyEffect collects the rigid bodies
 * below it when it is added, and an obstacle collects the effects below it in the same way, so
 * objects must be created from the pieces upwards. Launch shows and throws the pieces; after the
 * fail-effect duration they are frozen, put back and hidden. The later tests follow Destroy, Hide
 * and Show through parts, debris and motion, and the back reference from a marker to its obstacle.
 */
#include "gameplay/obstacles/DestroyEffect.h"
#include "gameplay/obstacles/ObstacleGeneric.h"
#include "gameplay/obstacles/ObstacleRef.h"
#include "gameplay/obstacles/ObstacleType1.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "settings/GameSettings.h"
#include "settings/Settings.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sightrun::test {
namespace {

class ObstacleSmashTest : public GameFixture {
protected:
    // Settings are made afresh for each test. The burst length of 1 s and the gravity of 10 are
    // the numbers behind the times and speeds expected below.
    ObstacleSmashTest()
    {
        Settings::GameSettings = std::make_shared<GameSettings>();
        Settings::GameSettings->FailEffectParameters.Duration = 1.0f;
        eng::Physics::SetGravity({0.0f, -10.0f, 0.0f});
    }

    // Rounds to the nearest frame, so a quotient that falls just short of a whole number does not
    // lose one.
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / FrameSeconds))); }

    /// A debris effect under `parent`: a hidden root holding a light (1 kg) and a heavy (4 kg)
    /// piece, made before the effect so that its set-up finds them.
    DestroyEffect& AddEffect(eng::SceneObject& parent, const std::string& name)
    {
        eng::SceneObject& object = parent.CreateChild(name);
        eng::SceneObject& root = object.CreateChild("Root");
        const struct {
            const char* name;
            float mass;
            eng::Vec3 position;
        } pieces[] = {{"Light", 1.0f, {-1.0f, 0.5f, 0.0f}}, {"Heavy", 4.0f, {1.0f, 0.5f, 0.0f}}};
        for (const auto& piece : pieces) {
            eng::SceneObject& pieceObject = root.CreateChild(piece.name);
            pieceObject.GetTransform().SetLocalPosition(piece.position);
            pieceObject.AddComponent<eng::BoxCollider>();
            pieceObject.AddComponent<eng::Rigidbody>().SetMass(piece.mass);
        }
        // Switched off before the effect is added, so the effect has to find bodies on inactive
        // objects.
        root.SetActive(false);
        DestroyEffect& effect = object.AddComponent<DestroyEffect>();
        // Root is assigned only after the effect has been added, so the search for pieces cannot
        // depend on it.
        effect.Root = &root;
        return effect;
    }

    // Pieces come in creation order: index 0 is the light one and index 1 the heavy one.
    static eng::Rigidbody& Piece(DestroyEffect& effect, int index) { return *effect.Rigidbodies.at(index).Get(); }
    static eng::Vec3 PiecePosition(DestroyEffect& effect, int index)
    {
        return Piece(effect, index).GetTransform().LocalPosition();
    }
};

TEST_F(ObstacleSmashTest, SetUpFindsPiecesAndActiveEffectsOnly)
{
    eng::SceneObject& object = GameScene->CreateObject("Obstacle");
    DestroyEffect& debris = AddEffect(object, "Debris");
    // Its own set-up has already run; switching it off now affects only the search made by the
    // obstacle.
    AddEffect(object, "Spare").Owner().SetActive(false);
    // Added after both debris effects, so that their four pieces already exist when it searches.
    // It is still listed first, because the obstacle takes effects on its own object before those
    // of its children.
    DestroyEffect& own = object.AddComponent<DestroyEffect>(); // on the obstacle's own object
    auto& obstacle = object.AddComponent<ObstacleGeneric>();

    ASSERT_EQ(obstacle.DestroyEffectObstacles.size(), 2u) << "the switched-off effect is skipped";
    EXPECT_EQ(obstacle.DestroyEffectObstacles[0].Get(), &own);
    EXPECT_EQ(obstacle.DestroyEffectObstacles[1].Get(), &debris);

    // The pieces sit on an inactive root, and are found all the same, frozen, with their rest.
    ASSERT_EQ(debris.Rigidbodies.size(), 2u);
    ASSERT_EQ(debris.StartPositions.size(), 2u);
    EXPECT_TRUE(Piece(debris, 0).IsKinematic());
    EXPECT_TRUE(Piece(debris, 1).IsKinematic());
    // Rest positions are local and share their index with Rigidbodies, so entry 1 is the place of
    // the heavy piece.
    EXPECT_EQ(debris.StartPositions[1], eng::Vec3(1.0f, 0.5f, 0.0f));
    EXPECT_EQ(own.Rigidbodies.size(), 4u) << "an effect takes every body below it, inactive ones too";
}

TEST_F(ObstacleSmashTest, BurstThrowsLighterPiecesFasterThenResetsAndHides)
{
    eng::SceneObject& holder = GameScene->CreateObject("Holder");
    DestroyEffect& effect = AddEffect(holder, "Debris");
    // With no sideways power the throw is purely vertical, and the y speeds below can be worked
    // out by hand.
    effect.PowerX = 0.0f;
    effect.PowerZ = 0.0f;
    Step();

    effect.Launch();
    EXPECT_TRUE(effect.Root->ActiveSelf());
    EXPECT_FALSE(Piece(effect, 0).IsKinematic());
    StepSeconds(0.2f);
    const float light = Piece(effect, 0).Velocity().y;
    const float heavy = Piece(effect, 1).Velocity().y;
    // 60 units of momentum: 60 and 15 units per second, less what gravity took since.
    EXPECT_NEAR(light, 58.0f, 1.5f);
    // Gravity takes 10 * 0.2 = 2 from both pieces: 60 / 1 - 2 = 58 for the light one and 60 / 4 -
    // 2 = 13 for this one.
    EXPECT_NEAR(heavy, 13.0f, 1.5f);
    EXPECT_GT(PiecePosition(effect, 0).y, PiecePosition(effect, 1).y);

    // 0.9 s after the launch, just inside the 1 s duration; the next step reaches 1.1 s.
    StepSeconds(0.7f);
    EXPECT_TRUE(effect.Root->ActiveSelf()) << "the burst lasts the fail-effect duration";
    StepSeconds(0.2f);
    EXPECT_FALSE(effect.Root->ActiveSelf());
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Piece(effect, i).IsKinematic());
        // Exact equality holds because the stored positions are written back, not reached by
        // simulation.
        EXPECT_EQ(PiecePosition(effect, i), effect.StartPositions[i]);
    }
}

TEST_F(ObstacleSmashTest, RelaunchDuringABurstKicksAgainFromWhereThePiecesAreAndCleansUpOnce)
{
    eng::SceneObject& holder = GameScene->CreateObject("Holder");
    DestroyEffect& effect = AddEffect(holder, "Debris");
    Step();

    effect.Launch();
    StepSeconds(0.5f);
    const eng::Vec3 flying = PiecePosition(effect, 0);
    effect.Launch();
    EXPECT_EQ(PiecePosition(effect, 0), flying) << "no reset between the bursts";
    // The first kick has slowed from 60 to about 55 after 0.5 s, and the second adds 60, giving
    // about 115. A launch that reset the speed first would stay at 60.
    EXPECT_GT(Piece(effect, 0).Velocity().y, 100.0f) << "a second kick on top of the first";

    // 1.2 s after the first launch but only 0.7 s after the second, which ends the burst at 1.5 s;
    // the next wait reaches 1.6 s.
    StepSeconds(0.7f); // past the end of the first burst
    EXPECT_TRUE(effect.Root->ActiveSelf()) << "the abandoned burst does not clean up";
    EXPECT_FALSE(Piece(effect, 0).IsKinematic());
    StepSeconds(0.4f);
    EXPECT_FALSE(effect.Root->ActiveSelf());
    EXPECT_EQ(PiecePosition(effect, 0), effect.StartPositions[0]);
    EXPECT_TRUE(Piece(effect, 0).IsKinematic());
}

TEST_F(ObstacleSmashTest, DestroyHideAndShowSwitchPartsDebrisAndMotion)
{
    eng::SceneObject& object = GameScene->CreateObject("Obstacle");
    eng::SceneObject& blade = object.CreateChild("Blade");
    eng::SceneObject& frame = object.CreateChild("Frame");
    // Created before the obstacle, which gathers its effects when it is added; made later, it
    // would not burst on Destroy.
    DestroyEffect& debris = AddEffect(object, "Debris");
    auto& spin = object.AddComponent<ObstacleType1>();
    spin.ObstacleTransform = &blade.GetTransform();
    spin.RotateAngle = {0.0f, 360.0f, 0.0f};
    spin.PartsToHide = {&blade, &frame};
    spin.Play();
    Step(5);

    // Advances five frames and compares the rotations. The absolute value is needed because a
    // quaternion and its negative are the same rotation; a result near 1 means the blade did not
    // turn.
    const auto spinning = [&] {
        const eng::Quat before = blade.GetTransform().LocalRotation();
        Step(5);
        return std::abs(glm::dot(before, blade.GetTransform().LocalRotation())) < 0.99999f;
    };

    spin.Destroy();
    EXPECT_FALSE(blade.ActiveSelf());
    EXPECT_FALSE(frame.ActiveSelf());
    EXPECT_TRUE(debris.Root->ActiveSelf()) << "the debris bursts";
    EXPECT_FALSE(spinning());

    spin.Show();
    EXPECT_TRUE(blade.ActiveSelf());
    EXPECT_TRUE(frame.ActiveSelf());
    // Show puts the debris away itself, without waiting for the burst to run out.
    EXPECT_FALSE(debris.Root->ActiveSelf());
    EXPECT_FALSE(spinning()) << "Show does not play";

    spin.Play();
    EXPECT_TRUE(spinning());
    spin.Hide();
    EXPECT_FALSE(blade.ActiveSelf());
    EXPECT_FALSE(debris.Root->ActiveSelf()) << "hidden without debris";
    // Switched back on by hand, so that the check below sees an active blade standing still and
    // not merely a hidden one.
    blade.SetActive(true);
    EXPECT_FALSE(spinning()) << "and frozen";
}

TEST_F(ObstacleSmashTest, ObstacleRefPointsBackUntilTheObstacleIsGone)
{
    eng::SceneObject& object = GameScene->CreateObject("Obstacle");
    auto& obstacle = object.AddComponent<ObstacleType1>();
    // The marker sits on an object of its own, so it outlives the obstacle and can still be asked
    // about it.
    auto& marker = GameScene->CreateObject("Collider").AddComponent<ObstacleRef>();
    EXPECT_EQ(marker.Obstacle(), nullptr);
    marker.SetObstacle(&obstacle);
    EXPECT_EQ(marker.Obstacle(), &obstacle);
    World().Destroy(object);
    // The reference is checked after a step, once the destruction has been carried out; it must
    // then read null and not point at freed memory.
    Step();
    EXPECT_EQ(marker.Obstacle(), nullptr);
}

} // namespace
} // namespace sightrun::test
