#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/core/Layers.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

// A kinematic runner capsule (radius 0.5, height 2, upright) and a unit box obstacle at the
// origin, the shapes the game's runner and obstacle parts have.
class CollisionReportTest : public PhysicsFixture {
protected:
    SceneObject& CreateRunner(const Vec3& position)
    {
        SceneObject& runner = CreateBody("Runner", position, true);
        runner.AddComponent<CapsuleCollider>();
        return runner;
    }

    /// An obstacle part: a box, moved by code, with or without a kinematic body of its own.
    SceneObject& CreateObstacle(const Vec3& position, bool withBody)
    {
        SceneObject& obstacle = CreateObject("Obstacle");
        obstacle.GetTransform().SetPosition(position);
        if (withBody) {
            obstacle.AddComponent<Rigidbody>().SetIsKinematic(true);
        }
        obstacle.AddComponent<BoxCollider>();
        obstacle.AddComponent<CollisionRecorder>();
        return obstacle;
    }

    /// Moves `object` by `step` along X once per frame, `frames` times.
    void Slide(SceneObject& object, float step, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            Transform& t = object.GetTransform();
            t.SetPosition(t.Position() + Vec3(step, 0.0f, 0.0f));
            Step();
        }
    }
};

class KinematicPairTest : public CollisionReportTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KinematicPairTest, RunnerPassingThroughAnObstacleReportsOneEnterOnEachSide)
{
    const bool obstacleHasBody = GetParam();
    SceneObject& runner = CreateRunner({-3.0f, 0.0f, 0.0f});
    SceneObject& obstacle = CreateObstacle({0.0f, 0.0f, 0.0f}, obstacleHasBody);
    Step();

    Slide(runner, 0.1f, 60); // 5 units per second, through the box and out the other side

    ASSERT_EQ(RecorderOf(runner).Reports.size(), 1u);
    ASSERT_EQ(RecorderOf(obstacle).Reports.size(), 1u);
    const ReportedCollision& seenByRunner = RecorderOf(runner).Reports[0];
    EXPECT_EQ(seenByRunner.ThisCollider.Get(), runner.GetComponent<CapsuleCollider>());
    EXPECT_EQ(seenByRunner.OtherCollider.Get(), obstacle.GetComponent<BoxCollider>());
    EXPECT_EQ(seenByRunner.OtherObject.Get(), &obstacle);
    EXPECT_EQ(seenByRunner.OtherRigidbody.Get(), obstacle.GetComponent<Rigidbody>());
    EXPECT_LT(seenByRunner.Normal.x, -0.9f) << "from the obstacle towards the runner";
    EXPECT_NEAR(seenByRunner.RelativeVelocity.x, 5.0f, 0.1f);
    EXPECT_NEAR(seenByRunner.Point.x, -0.5f, 0.15f) << "at the box's near face";

    const ReportedCollision& seenByObstacle = RecorderOf(obstacle).Reports[0];
    EXPECT_EQ(seenByObstacle.OtherObject.Get(), &runner);
    EXPECT_EQ(seenByObstacle.OtherRigidbody.Get(), &BodyOf(runner));
    EXPECT_GT(seenByObstacle.Normal.x, 0.9f);
    EXPECT_NEAR(seenByObstacle.RelativeVelocity.x, -5.0f, 0.1f);

    // Once apart, coming back is a new contact.
    Slide(runner, -0.1f, 60);
    EXPECT_EQ(RecorderOf(runner).Reports.size(), 2u);
    EXPECT_EQ(RecorderOf(obstacle).Reports.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(ObstacleWithAndWithoutBody, KinematicPairTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "KinematicBody" : "ColliderOnly"; });

// A move of six units between two steps, from x = -3 to x = 3, past boxes thinner than the runner
// is wide: only a continuous runner finds what lies on the way, and only what it meets there
// while both move.
TEST_F(CollisionReportTest, ContinuousRunnerReportsWhatItMetBetweenSteps)
{
    struct Case {
        const char* Name;
        bool Continuous;
        bool SkipSweep;
        Vec3 BoxFrom;
        Vec3 BoxTo;
        Vec3 BoxSize;
        float EndX;
        std::size_t Reports;
    };
    const Vec3 origin{0.0f};
    const Vec3 thin{0.2f, 2.0f, 2.0f};
    const Case cases[] = {
        {"thin wall across the way", true, false, origin, origin, thin, 3.0f, 1},
        {"the same, not continuous", false, false, origin, origin, thin, 3.0f, 0},
        {"the same, moved by a jump", true, true, origin, origin, thin, 3.0f, 0},
        {"wall beside the way, 0.2 clear", true, false, {0, 0, 1.2f}, {0, 0, 1.2f}, {4, 2, 1}, 3.0f, 0},
        {"wall beyond the end of the move", true, false, {4, 0, 0}, {4, 0, 0}, thin, 3.0f, 0},
        {"stopping inside a thick box", true, false, origin, origin, {2, 2, 2}, 0.0f, 1},
        // It reaches the runner's way only after the runner has passed it.
        {"post swept into the way behind", true, false, {-2.5f, 0, 3}, {-2.5f, 0, 0}, {0.2f, 2, 0.2f}, 3.0f, 0},
    };
    for (const Case& c : cases) {
        SceneObject& runner = CreateRunner({-3.0f, 0.0f, 0.0f});
        BodyOf(runner).SetContinuous(c.Continuous);
        SceneObject& obstacle = CreateObstacle(c.BoxFrom, true);
        obstacle.GetComponent<BoxCollider>()->SetSize(c.BoxSize);
        Step();

        runner.GetTransform().SetPosition({c.EndX, 0.0f, 0.0f});
        obstacle.GetTransform().SetPosition(c.BoxTo);
        if (c.SkipSweep) {
            BodyOf(runner).SkipSweep();
        }
        Step(5); // the pair is not reported again while it stays as it ended

        const auto& seen = RecorderOf(runner).Reports;
        ASSERT_EQ(seen.size(), c.Reports) << c.Name;
        EXPECT_EQ(RecorderOf(obstacle).Reports.size(), c.Reports) << c.Name;
        if (c.Reports == 1) {
            EXPECT_EQ(seen[0].OtherCollider.Get(), obstacle.GetComponent<BoxCollider>()) << c.Name;
            EXPECT_LT(seen[0].Normal.x, -0.9f) << c.Name << ": from the obstacle towards the runner";
            EXPECT_NEAR(seen[0].Point.x, c.BoxTo.x - c.BoxSize.x * 0.5f, 0.15f) << c.Name << ": at the near face";
            EXPECT_GT(seen[0].RelativeVelocity.x, 0.0f) << c.Name;
        }
        Destroy(runner);
        Destroy(obstacle);
        Step();
    }
}

TEST_F(CollisionReportTest, ContinuousSweepKeepsToTheLayerSwitches)
{
    SceneObject& runner = CreateRunner({-3.0f, 0.0f, 0.0f});
    runner.SetLayer(Layers::Register("Player"));
    BodyOf(runner).SetContinuous(true);
    SceneObject& obstacle = CreateObstacle({0.0f, 0.0f, 0.0f}, true);
    obstacle.SetLayer(Layers::Register("Obstacles"));
    obstacle.GetComponent<BoxCollider>()->SetSize({0.2f, 2.0f, 2.0f});
    Layers::IgnoreLayerCollision(runner.Layer(), obstacle.Layer(), true);
    Step();

    runner.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    Step();
    EXPECT_TRUE(RecorderOf(runner).Reports.empty());

    Layers::IgnoreLayerCollision(runner.Layer(), obstacle.Layer(), false);
    runner.GetTransform().SetPosition({-3.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(RecorderOf(runner).Reports.size(), 1u) << "the way back crosses it";
}

TEST_F(CollisionReportTest, IgnoredLayerPairReportsNothingUntilSwitchedBackOn)
{
    const int player = Layers::Register("Player");
    const int obstacles = Layers::Register("Obstacles");
    SceneObject& runner = CreateRunner({-3.0f, 0.0f, 0.0f});
    runner.SetLayer(player);
    SceneObject& obstacle = CreateObstacle({0.0f, 0.0f, 0.0f}, false);
    obstacle.SetLayer(obstacles);
    Layers::IgnoreLayerCollision(player, obstacles, true);

    Slide(runner, 0.1f, 30); // ends inside the box
    EXPECT_TRUE(RecorderOf(runner).Reports.empty());
    EXPECT_TRUE(RecorderOf(obstacle).Reports.empty());

    // Switched back on while overlapping: the contact begins now.
    Layers::IgnoreLayerCollision(player, obstacles, false);
    Step(3);
    EXPECT_EQ(RecorderOf(runner).Reports.size(), 1u);

    // Off and on again while still inside: it begins once more.
    Layers::IgnoreLayerCollision(player, obstacles, true);
    Step(3);
    EXPECT_EQ(RecorderOf(runner).Reports.size(), 1u);
    Layers::IgnoreLayerCollision(player, obstacles, false);
    Step(3);
    EXPECT_EQ(RecorderOf(runner).Reports.size(), 2u);
    EXPECT_EQ(RecorderOf(obstacle).Reports.size(), 2u);
}

TEST_F(CollisionReportTest, IgnoringAnotherPairLeavesThisOneColliding)
{
    const int player = Layers::Register("Player");
    const int obstacles = Layers::Register("Obstacles");
    SceneObject& runner = CreateRunner({-3.0f, 0.0f, 0.0f});
    runner.SetLayer(player);
    CreateObstacle({0.0f, 0.0f, 0.0f}, false).SetLayer(obstacles);
    Layers::IgnoreLayerCollision(player, Layers::NameToLayer("UI"), true);
    Layers::IgnoreLayerCollision(obstacles, obstacles, true);

    Slide(runner, 0.1f, 30);
    EXPECT_EQ(RecorderOf(runner).Reports.size(), 1u);
}

TEST_F(CollisionReportTest, DestroyingOwnObjectDuringItsReportIsSafe)
{
    SceneObject& runner = CreateRunner({-3.0f, 0.0f, 0.0f});
    SceneObject& obstacle = CreateObstacle({0.0f, 0.0f, 0.0f}, true);
    Step();
    const std::size_t simulated = Simulation().SimulatedObjectCount();
    Ref<SceneObject> runnerRef(runner);
    RecorderOf(runner).OnEnter = [&runner](const Collision&) { Destroy(runner); };

    for (int i = 0; i < 40 && runnerRef; ++i) {
        Slide(runner, 0.1f, 1);
    }

    EXPECT_FALSE(runnerRef) << "freed at the end of the frame of its report";
    EXPECT_EQ(Simulation().SimulatedObjectCount(), simulated - 1);
    EXPECT_EQ(RecorderOf(obstacle).Reports.size(), 1u) << "the other side still hears of the contact";
    Step(5); // the obstacle keeps being simulated without its former partner
    EXPECT_EQ(RecorderOf(obstacle).Reports.size(), 1u);
}

TEST_F(CollisionReportTest, SwitchingTheOtherSideOffDuringAReportSilencesItAndItsReturnReportsAgain)
{
    // Like smashing an obstacle, which switches off the parts the runner touched; here only the
    // collider goes, so the obstacle's other components are still there to be wrongly told.
    SceneObject& runner = CreateRunner({-3.0f, 0.0f, 0.0f});
    SceneObject& obstacle = CreateObstacle({0.0f, 0.0f, 0.0f}, false);
    RecorderOf(runner).OnEnter = [](const Collision& collision) { collision.OtherCollider->SetEnabled(false); };
    Step();
    const std::size_t simulated = Simulation().SimulatedObjectCount();

    Slide(runner, 0.1f, 30); // ends inside where the box was
    ASSERT_EQ(RecorderOf(runner).Reports.size(), 1u);
    EXPECT_TRUE(RecorderOf(obstacle).Reports.empty()) << "switched off before its turn";
    EXPECT_EQ(Simulation().SimulatedObjectCount(), simulated - 1);

    RecorderOf(runner).OnEnter = nullptr;
    obstacle.GetComponent<BoxCollider>()->SetEnabled(true); // back again around the runner
    Step(2);
    EXPECT_EQ(RecorderOf(runner).Reports.size(), 2u);
    EXPECT_EQ(RecorderOf(obstacle).Reports.size(), 1u);
}

TEST_F(CollisionReportTest, ColliderOnAChildReportsToTheBodysObject)
{
    // The body sits below the box; only its child's collider, lifted by its centre, reaches it.
    SceneObject& runner = CreateBody("Runner", {-3.0f, -3.0f, 0.0f}, true);
    SceneObject& model = runner.CreateChild("Model");
    model.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    auto& capsule = model.AddComponent<CapsuleCollider>();
    capsule.SetCenter({0.0f, 1.0f, 0.0f});
    model.AddComponent<CollisionRecorder>();
    CreateObstacle({0.0f, 0.0f, 0.0f}, false);

    Slide(runner, 0.1f, 30);

    ASSERT_EQ(RecorderOf(runner).Reports.size(), 1u);
    EXPECT_EQ(RecorderOf(runner).Reports[0].ThisCollider.Get(), &capsule);
    EXPECT_TRUE(RecorderOf(model).Reports.empty()) << "reports go to the body's object";
}

TEST_F(CollisionReportTest, ColliderSizeFollowsTheTransformScale)
{
    SceneObject& runner = CreateRunner({-2.3f, 0.0f, 0.0f}); // 1.8 from the centre: clear of a unit box
    SceneObject& obstacle = CreateObstacle({0.0f, 0.0f, 0.0f}, false);
    Step(3);
    EXPECT_TRUE(RecorderOf(runner).Reports.empty());

    obstacle.GetTransform().SetLocalScale({4.0f, 1.0f, 1.0f}); // now reaches out to 2 on each side
    Step();
    EXPECT_EQ(RecorderOf(runner).Reports.size(), 1u);
}

class LandingTest : public CollisionReportTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LandingTest, BodyThatStaysOnTheFloorReportsItsLandingOnce)
{
    // A crate settles; a ball keeps rolling, its contact point moving all the time.
    const bool rolling = GetParam();
    SceneObject& floor = CreateObject("Floor");
    floor.AddComponent<BoxCollider>().SetSize({100.0f, 1.0f, 100.0f});
    floor.AddComponent<CollisionRecorder>();
    SceneObject& piece = CreateBody("Piece", {0.0f, 2.0f, 0.0f}, false);
    if (rolling) {
        piece.AddComponent<SphereCollider>();
        BodyOf(piece).SetVelocity({0.0f, 0.0f, 3.0f});
    } else {
        piece.AddComponent<BoxCollider>();
    }

    Step(300);

    EXPECT_EQ(RecorderOf(piece).Reports.size(), 1u);
    EXPECT_EQ(RecorderOf(floor).Reports.size(), 1u);
    EXPECT_NEAR(piece.GetTransform().Position().y, 1.0f, 0.05f) << "on top of the floor";
    if (rolling) {
        EXPECT_GT(piece.GetTransform().Position().z, 5.0f) << "still rolling along";
    }
    ASSERT_FALSE(RecorderOf(piece).Reports.empty());
    EXPECT_GT(RecorderOf(piece).Reports[0].Normal.y, 0.9f);
    EXPECT_EQ(RecorderOf(piece).Reports[0].OtherRigidbody.Get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(CrateAndBall, LandingTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "RollingBall" : "SettlingCrate"; });

TEST_F(CollisionReportTest, DisabledColliderLeavesTheSimulationAtOnce)
{
    SceneObject& runner = CreateRunner({0.0f, 0.0f, 0.0f});
    SceneObject& obstacle = CreateObstacle({5.0f, 0.0f, 0.0f}, false);
    Step();
    const std::size_t simulated = Simulation().SimulatedObjectCount();
    EXPECT_EQ(simulated, 2u);

    obstacle.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(Simulation().SimulatedObjectCount(), 1u);
    World().Destroy(runner);
    EXPECT_EQ(Simulation().SimulatedObjectCount(), 0u) << "a destroying object is out before it is freed";
    Step();
    EXPECT_EQ(Simulation().SimulatedObjectCount(), 0u);
}

} // namespace
} // namespace eng::test
