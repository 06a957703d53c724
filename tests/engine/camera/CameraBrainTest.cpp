/*
 * Checks how a brain picks a virtual camera each frame and moves the real camera on its own object
 * to match. The fixture builds that camera and brain; each test adds virtual cameras, changes them
 * or their target, advances the world with Step and reads the result from the real camera. Changes
 * therefore show only after the next Step. The timed tests count 60 steps as one second.
 */
#include "tests/engine/camera/CameraFixture.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

class CameraBrainTest : public CameraFixture {
protected:
    void SetUp() override
    {
        CameraFixture::SetUp();
        SceneObject& object = CreateObject("Main Camera");
        MainCamera = &object.AddComponent<Camera>();
        Brain = &object.AddComponent<CameraBrain>();
    }

    /// A virtual camera standing at `position` with `priority` and field of view `fov`.
    VirtualCamera& MakeVirtual(const char* name, int priority, const Vec3& position, float fov)
    {
        VirtualCamera& v = CreateObject(name).AddComponent<VirtualCamera>();
        v.Priority = priority;
        v.FieldOfView = fov;
        v.GetTransform().SetPosition(position);
        return v;
    }

    Vec3 CameraPosition() const { return MainCamera->GetTransform().Position(); }

    // Both point at components owned by the world's object, so they are valid only while that
    // object lives.
    Camera* MainCamera = nullptr;
    CameraBrain* Brain = nullptr;
};

TEST_F(CameraBrainTest, DrivesTheCameraFromTheHighestPriorityVirtualCamera)
{
    VirtualCamera& low = MakeVirtual("Low", 10, {1, 0, 0}, 40.0f);
    VirtualCamera& high = MakeVirtual("High", 20, {2, 0, 0}, 50.0f);
    Step();
    EXPECT_EQ(Brain->ActiveVirtualCamera(), &high);
    EXPECT_EQ(CameraPosition(), Vec3(2, 0, 0));
    EXPECT_FLOAT_EQ(MainCamera->FieldOfView, 50.0f);

    // 30 now beats 20, and the choice is made anew in the next Step even though no camera was
    // switched on or off.
    low.Priority = 30;
    Step();
    EXPECT_EQ(Brain->ActiveVirtualCamera(), &low);
    EXPECT_EQ(CameraPosition(), Vec3(1, 0, 0));

    low.SetEnabled(false);
    Step();
    EXPECT_EQ(Brain->ActiveVirtualCamera(), &high) << "a disabled virtual camera is not a candidate";

    VirtualCamera& tie = MakeVirtual("Tie", 20, {3, 0, 0}, 60.0f);
    Step();
    EXPECT_EQ(Brain->ActiveVirtualCamera(), &tie) << "equal priority: the one enabled last";
}

TEST_F(CameraBrainTest, FollowsAndLooksAtAMovingTargetWithDamping)
{
    Transform& target = CreateObject("Runner").GetTransform();
    VirtualCamera& follow = MakeVirtual("Follow", 10, {0, 0, 0}, 50.0f);
    follow.Follow = &target;
    follow.LookAt = &target;
    follow.FollowOffset = {0, 5, -10};
    Step();
    EXPECT_EQ(CameraPosition(), Vec3(0, 5, -10)) << "the first frame snaps to the target";
    // The dot product of two unit vectors is the cosine of the angle between them, so 0.9999
    // allows less than one degree of error.
    EXPECT_GT(glm::dot(MainCamera->GetTransform().Forward(), glm::normalize(Vec3(0, -5, 10))), 0.9999f);

    // With one second of damping the camera lags a jump, then closes 99% of it in that second.
    follow.FollowDamping = 1.0f;
    target.SetPosition({0, 0, 100});
    Step();
    EXPECT_LT(CameraPosition().z, 0.0f);
    // With the Step above this makes 60 steps, one second. The jump moved the goal from z = -10 to
    // z = 90, a gap of 100, of which 1% is left: z = 89.
    Step(59);
    EXPECT_NEAR(CameraPosition().z, 90.0f - 1.0f, 0.05f);
    EXPECT_GT(glm::dot(MainCamera->GetTransform().Forward(), glm::normalize(target.Position() - CameraPosition())),
              0.9999f);

    // Offsets in the target's space turn with it.
    follow.FollowDamping = 0.0f;
    follow.OffsetInTargetSpace = true;
    // A yaw of 90 degrees turns +Z into +X, so the offset (0, 5, -10) becomes (-10, 5, 0) and,
    // added to the target at (0, 0, 100), gives (-10, 5, 100).
    target.SetEulerAngles({0, 90, 0});
    Step();
    EXPECT_LT(glm::length(CameraPosition() - Vec3(-10, 5, 100)), 1e-3f);
}

TEST_F(CameraBrainTest, TheFrameThatCutsIsDrawnWithTargetsWhereTheFrameLeftThem)
{
    Transform& target = CreateObject("Runner").GetTransform();
    VirtualCamera& follow = MakeVirtual("Follow", 10, {0, 0, 0}, 50.0f);
    follow.Follow = &target;
    follow.FollowOffset = {0, 5, -10};
    follow.FollowDamping = 1.0f;
    // Stands for a level scene loaded at the end of the first frame, after its late phase,
    // putting the runner at its start; it reaches the frame's end before the brain does.
    Brain->SetEnabled(false);
    bool placed = false;
    Subscription placing = World().Phase(FramePhase::EndOfFrame).Subscribe([&] {
        if (!placed) {
            placed = true;
            target.SetPosition({0, 0, 100});
        }
    });
    Brain->SetEnabled(true);
    Step();
    // The target at (0, 0, 100) plus the offset gives (0, 5, 90), despite a damping of one second
    // that would otherwise leave the camera lagging.
    EXPECT_EQ(CameraPosition(), Vec3(0, 5, 90)) << "the first frame drawn is settled";
    Step();
    EXPECT_EQ(CameraPosition(), Vec3(0, 5, 90)) << "no damped swoop follows";
}

TEST_F(CameraBrainTest, BlendsBetweenVirtualCamerasOverTheBlendTime)
{
    Brain->DefaultBlend = 1.0f;
    MakeVirtual("First", 10, {0, 0, 0}, 40.0f);
    Step();
    VirtualCamera& second = MakeVirtual("Second", 20, {10, 0, 0}, 60.0f);
    Step(30); // half the blend: the eased curve is halfway too
    // The incoming camera counts as active from the start of the blend, not from its end.
    EXPECT_EQ(Brain->ActiveVirtualCamera(), &second);
    EXPECT_TRUE(Brain->IsBlending());
    EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f);
    EXPECT_NEAR(MainCamera->FieldOfView, 50.0f, 1e-3f);
    // 61 steps in all: one more than the blend needs, so that rounding in the summed frame times
    // cannot leave it just short.
    Step(31); // just past the blend time
    EXPECT_FALSE(Brain->IsBlending());
    EXPECT_NEAR(CameraPosition().x, 10.0f, 1e-4f);
}

TEST_F(CameraBrainTest, ADisabledBrainLeavesTheCameraAndCutsBackWhenEnabled)
{
    Transform& target = CreateObject("Runner").GetTransform();
    VirtualCamera& follow = MakeVirtual("Follow", 10, {0, 0, 0}, 50.0f);
    follow.Follow = &target;
    follow.FollowOffset = {0, 0, -10};
    // Long enough that a camera still damping from its old pose would be far from z = 490 after a
    // single Step.
    follow.FollowDamping = 2.0f;
    Step();

    Brain->SetEnabled(false);
    MainCamera->GetTransform().SetPosition({100, 100, 100}); // finish view set by other code
    MainCamera->FieldOfView = 70.0f;
    target.SetPosition({0, 0, 500});
    Step(5);
    EXPECT_EQ(CameraPosition(), Vec3(100, 100, 100));
    EXPECT_FLOAT_EQ(MainCamera->FieldOfView, 70.0f);

    Brain->SetEnabled(true);
    Step();
    EXPECT_LT(glm::length(CameraPosition() - Vec3(0, 0, 490)), 1e-3f) << "no glide back over the level";
    EXPECT_FLOAT_EQ(MainCamera->FieldOfView, 50.0f);
}

} // namespace
} // namespace eng::test
