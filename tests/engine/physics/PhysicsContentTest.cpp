// Rigid bodies and colliders written in content: their fields, and that bodies built from them
// behave as the fields say.

#include "tests/engine/physics/PhysicsFixture.h"

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

class PhysicsContentTest : public PhysicsFixture {
protected:
    void ResetStatics() override
    {
        PhysicsFixture::ResetStatics();
        Content::Reset();
        Content::SetRoot(SIGHTRUN_PHYSICS_TEST_CONTENT);
    }

    Scene& LoadLevel()
    {
        // The game names its layers before loading content that uses them.
        Layers::Register("Player");
        Layers::Register("Obstacles");
        World().LoadSceneAdditive("PhysicsLevel");
        Step();
        Scene* scene = World().FindScene("PhysicsLevel");
        EXPECT_NE(scene, nullptr);
        return *scene;
    }
};

TEST_F(PhysicsContentTest, FieldsAreReadFromContent)
{
    Scene& level = LoadLevel();
    EXPECT_FALSE(HasLogLine(LogLevel::Error, "")) << "no content errors";

    SceneObject& runner = *level.Find("Runner");
    EXPECT_EQ(runner.Layer(), Layers::NameToLayer("Player"));
    const Rigidbody& body = BodyOf(runner);
    EXPECT_FLOAT_EQ(body.Mass(), 3.0f);
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_FALSE(body.UseGravity());
    EXPECT_FLOAT_EQ(body.Drag(), 0.5f);
    EXPECT_FLOAT_EQ(body.AngularDrag(), 0.25f);
    const auto& capsule = *runner.GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule.Center(), Vec3(0.0f, 0.5f, 0.0f));
    EXPECT_FLOAT_EQ(capsule.Radius(), 0.4f);
    EXPECT_FLOAT_EQ(capsule.Height(), 1.8f);
    EXPECT_EQ(capsule.Direction(), CapsuleCollider::Z);

    SceneObject& obstacle = *level.Find("Obstacle");
    EXPECT_EQ(obstacle.GetComponent<BoxCollider>()->Size(), Vec3(2.0f, 1.0f, 1.0f));
    EXPECT_EQ(obstacle.GetComponent<BoxCollider>()->Center(), Vec3(0.0f, 0.5f, 0.0f));
    EXPECT_FLOAT_EQ(level.Find("Obstacle/Ball")->GetComponent<SphereCollider>()->Radius(), 0.25f);
}

TEST_F(PhysicsContentTest, BodiesBuiltFromContentFollowTheirFields)
{
    Scene& level = LoadLevel();
    SceneObject& runner = *level.Find("Runner");
    auto& seen = runner.AddComponent<CollisionRecorder>();

    for (int i = 0; i < 30; ++i) {
        Transform& t = runner.GetTransform();
        t.SetPosition(t.Position() + Vec3(0.1f, 0.0f, 0.0f));
        Step();
    }

    // Kinematic as written: it went where it was moved, not down, and met the obstacle's box.
    EXPECT_NEAR(runner.GetTransform().Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(runner.GetTransform().Position().y, 0.0f, 1e-4f);
    ASSERT_EQ(seen.Reports.size(), 1u);
    EXPECT_EQ(seen.Reports[0].OtherObject.Get(), level.Find("Obstacle"));
}

} // namespace
} // namespace eng::test
