#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/FollowZoom.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>

namespace eng {

const AutoRegister CameraBrain::Registration([] {
    Register<CameraBrain>("CameraBrain")
        .Field("DefaultBlend", &CameraBrain::DefaultBlend)
        .Field("IgnoreTimeScale", &CameraBrain::IgnoreTimeScale);
});

void CameraBrain::OnEnable()
{
    _cut = true;
    GetWorld().Phase(FramePhase::Late).SubscribeWhileEnabled(*this, [this] { LateStep(); });
    // The frame that cuts may still move the targets after its late phase: scenes load at the end
    // of it (a level putting the runner at its start). Cutting again then, before the frame is
    // drawn, makes the first picture the settled one instead of a pose one frame stale.
    GetWorld().Phase(FramePhase::EndOfFrame).SubscribeWhileEnabled(*this, [this] {
        if (_settleAtEndOfFrame) {
            _settleAtEndOfFrame = false;
            Drive(true);
        }
    });
}

void CameraBrain::OnDisable()
{
    _blendDuration = 0.0f;
}

void CameraBrain::LateStep()
{
    const bool cut = _cut;
    _cut = false;
    _settleAtEndOfFrame = cut;
    Drive(cut);
}

void CameraBrain::Drive(bool cut)
{
    // A phase delivery already under way may still reach a brain disabled during it.
    if (!IsActiveAndEnabled()) {
        return;
    }
    Camera* camera = GetComponent<Camera>();
    if (camera == nullptr) {
        if (!_warnedNoCamera) {
            _warnedNoCamera = true;
            Log::Warning("CameraBrain on '{}' has no Camera to drive", Owner().Name());
        }
        return;
    }
    const float deltaTime = IgnoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();

    for (VirtualCamera* virtualCamera : VirtualCamera::Enabled()) {
        if (cut) {
            virtualCamera->Snap();
        }
        virtualCamera->UpdateState(deltaTime);
    }
    VirtualCamera* chosen = VirtualCamera::Highest();
    if (chosen == nullptr) {
        _active.Reset();
        _blendDuration = 0.0f;
        return;
    }
    if (chosen != _active.Get()) {
        const bool hadActive = static_cast<bool>(_active);
        _active = chosen;
        _blendElapsed = 0.0f;
        _blendDuration = 0.0f;
        if (!cut && hadActive && DefaultBlend > 0.0f) {
            // Blend from what the camera shows now, which may itself be mid-blend.
            const Transform& transform = camera->GetTransform();
            _blendFrom = {transform.Position(), transform.Rotation(), camera->FieldOfView};
            _blendDuration = DefaultBlend;
        }
    }

    CameraPose pose = chosen->State();
    if (IsBlending()) {
        _blendElapsed += deltaTime;
        const float t = std::clamp(_blendElapsed / _blendDuration, 0.0f, 1.0f);
        pose = CameraPose::Blend(_blendFrom, pose, t * t * (3.0f - 2.0f * t));
    }
    if (FollowZoom* zoom = GetComponent<FollowZoom>(); zoom != nullptr && zoom->IsActiveAndEnabled()) {
        pose.FieldOfView = zoom->Apply(pose.FieldOfView, pose.Position, chosen->ZoomTarget(), deltaTime, cut);
    }
    ApplyToCamera(*camera, pose);
}

void CameraBrain::ApplyToCamera(Camera& camera, const CameraPose& pose)
{
    Transform& transform = camera.GetTransform();
    transform.SetPosition(pose.Position);
    transform.SetRotation(pose.Rotation);
    camera.FieldOfView = pose.FieldOfView;
}

} // namespace eng
