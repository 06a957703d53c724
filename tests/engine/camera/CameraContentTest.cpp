/*
 * Builds a camera rig from a template on disk and checks that the values written there reach the
 * components, then runs one frame to see the parts work together. In that frame the brain takes
 * its pose from the virtual camera, while the zoom decides the field of view.
 */
#include "tests/engine/camera/CameraFixture.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/FollowZoom.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

class CameraContentTest : public CameraFixture {
protected:
    void ResetStatics() override
    {
        // The root is set after the reset, so that it is the last word on where content is loaded
        // from.
        CameraFixture::ResetStatics();
        Content::Reset();
        Content::SetRoot(SIGHTRUN_CAMERA_TEST_CONTENT);
    }
};

TEST_F(CameraContentTest, RigIsBuiltFromContent)
{
    SceneObject* rig = World().Instantiate(AssetDatabase::LoadTemplate("templates/Rig"));
    ASSERT_NE(rig, nullptr);
    EXPECT_FALSE(HasLogLine(LogLevel::Error, "")) << (LogLines.empty() ? "" : LogLines.front().Text);

    const Camera* camera = rig->Find("Main Camera")->GetComponent<Camera>();
    const CameraBrain* brain = rig->Find("Main Camera")->GetComponent<CameraBrain>();
    const VirtualCamera* follow = rig->Find("Follow")->GetComponent<VirtualCamera>();
    const FollowZoom* zoom = rig->Find("Follow")->GetComponent<FollowZoom>();
    ASSERT_TRUE(camera && brain && follow && zoom);
    EXPECT_EQ(camera->ClearColor, Color(0.2f, 0.4f, 0.6f, 1.0f));
    // 5 is binary 101: layers 0 and 2.
    EXPECT_EQ(camera->CullingMask, 5u);
    EXPECT_FLOAT_EQ(brain->DefaultBlend, 0.5f);
    EXPECT_TRUE(brain->IgnoreTimeScale);
    EXPECT_EQ(follow->Priority, 15);
    EXPECT_FLOAT_EQ(follow->FieldOfView, 45.0f);
    // The reference must lead to the Target inside this instance, which shows that links within a
    // template are resolved on instantiation.
    EXPECT_EQ(follow->Follow.Get(), &rig->Find("Target")->GetTransform());
    EXPECT_EQ(follow->LookAt.Get(), &rig->Find("Target")->GetTransform());
    EXPECT_EQ(follow->FollowOffset, Vec3(0, 4, -8));
    EXPECT_TRUE(follow->OffsetInTargetSpace);
    EXPECT_FLOAT_EQ(follow->FollowDamping, 0.25f);
    EXPECT_FLOAT_EQ(follow->LookAtDamping, 0.1f);
    EXPECT_FLOAT_EQ(zoom->Width, 3.0f);
    EXPECT_FLOAT_EQ(zoom->Damping, 0.0f);

    Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), follow);
    EXPECT_LT(glm::length(camera->GetTransform().Position() - Vec3(0, 4, 42)), 1e-3f);
    // The camera sits about 8.9 from its target, (0, 4, -8) away, where a width of 3 needs only
    // about 19 degrees. The bound of 50 replaces that and also the virtual camera's own 45.
    EXPECT_FLOAT_EQ(camera->FieldOfView, 50.0f) << "a far target's narrow framing is held at the lower bound";
}

} // namespace
} // namespace eng::test
