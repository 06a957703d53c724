#include "tests/engine/camera/CameraFixture.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/FollowZoom.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng::test {
namespace {

class FollowZoomTest : public CameraFixture {
protected:
    void SetUp() override
    {
        CameraFixture::SetUp();
        SceneObject& cameraObject = CreateObject("Main Camera");
        MainCamera = &cameraObject.AddComponent<Camera>();
        cameraObject.AddComponent<CameraBrain>();
        Target = &CreateObject("Runner").GetTransform();
        VirtualCamera& follow = CreateObject("Follow").AddComponent<VirtualCamera>();
        follow.LookAt = Target;
        Zoom = &follow.Owner().AddComponent<FollowZoom>();
        Zoom->Width = 4.0f;
        Zoom->Damping = 0.5f;
        Zoom->MinFOV = 5.0f;
        Zoom->MaxFOV = 90.0f;
    }

    /// Degrees that frame `width` at `distance`.
    static float Framing(float width, float distance)
    {
        return glm::degrees(2.0f * std::atan(width / (2.0f * distance)));
    }

    Camera* MainCamera = nullptr;
    Transform* Target = nullptr;
    FollowZoom* Zoom = nullptr;
};

TEST_F(FollowZoomTest, FramesTheChosenWidthOfTheTarget)
{
    Target->SetPosition({0, 0, 10});
    Step();
    EXPECT_NEAR(MainCamera->FieldOfView, Framing(4.0f, 10.0f), 1e-3f) << "the first frame snaps";
    Target->SetPosition({0, 0, 40});
    Step();
    EXPECT_GT(MainCamera->FieldOfView, Framing(4.0f, 40.0f) + 1.0f) << "damped, not at once";
    Step(60);
    EXPECT_NEAR(MainCamera->FieldOfView, Framing(4.0f, 40.0f), 1e-2f);
}

TEST_F(FollowZoomTest, StaysWithinBoundsThatGameCodeMovesAtRunTime)
{
    // The target drifts from very near (wants a wide view) to far (wants a narrow one) while the
    // bounds move every frame, as a speed-driven zoom moves its lower bound.
    for (int frame = 0; frame < 240; ++frame) {
        const float t = static_cast<float>(frame) / 240.0f;
        Target->SetPosition({0, 0, 0.5f + 200.0f * t});
        Zoom->MinFOV = 20.0f + 40.0f * std::sin(t * 6.0f) * std::sin(t * 6.0f);
        Zoom->MaxFOV = Zoom->MinFOV + 15.0f;
        Step();
        ASSERT_GE(MainCamera->FieldOfView, Zoom->MinFOV) << "frame " << frame;
        ASSERT_LE(MainCamera->FieldOfView, Zoom->MaxFOV) << "frame " << frame;
    }
    // Far away the narrow framing is held up by the lower bound, which then sets the view.
    Zoom->MinFOV = 50.0f;
    Zoom->MaxFOV = 65.0f;
    Step();
    EXPECT_FLOAT_EQ(MainCamera->FieldOfView, 50.0f);
    Zoom->MinFOV = 70.0f; // crossed bounds: the lower one wins
    Step();
    EXPECT_FLOAT_EQ(MainCamera->FieldOfView, 70.0f);
}

} // namespace
} // namespace eng::test
