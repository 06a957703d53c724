/*
 * Drives the finish shot: the runner's state changes arrive through a subscription and only set a
 * flag, switch the camera brain and start a tween, while the late update does the turning whenever
 * the flag is set. The level manager, the suitcase and the landmark are looked up at each use, so
 * a missing one skips a step or selects a fallback value.
 */
#include "gameplay/cameras/SmoothRotate.h"

#include "core/UpdateManager.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "game/level/LevelManager.h"
#include "player/PlayerController.h"
#include "utility/SceneExt.h"

#include <algorithm>

namespace sightrun {
namespace {

constexpr float FieldOfViewSeconds = 1.0f;

} // namespace

const eng::AutoRegister SmoothRotate::Registration([] {
    eng::Register<SmoothRotate>("SmoothRotate")
        .Field("smoothing", &SmoothRotate::Smoothing)
        .Field("targetFOV", &SmoothRotate::TargetFOV)
        .Field("offset", &SmoothRotate::Offset);
});

void SmoothRotate::Awake()
{
    _cameraBrain = GetComponent<eng::CameraBrain>();
    _camera = GetComponent<eng::Camera>();
    _smoothing = Smoothing;
}

void SmoothRotate::OnEnable()
{
    PlayerController::StateChanged.SubscribeWhileEnabled(*this, [this](RunnerState state) { OnStateChanged(state); });
    StartLateUpdate(*this);
}

// Leaves `_enableLookAt` as it is, so a camera disabled after the finish goes on turning once it
// is enabled again.
void SmoothRotate::OnDisable()
{
    StopLateUpdate(*this);
}

void SmoothRotate::OnStateChanged(RunnerState state)
{
    if (state == RunnerState::Finish) {
        OnFinish();
    } else if (state == RunnerState::Start) {
        _enableLookAt = false;
        if (eng::CameraBrain* brain = _cameraBrain.Get()) {
            brain->SetEnabled(true);
        }
    }
}

float SmoothRotate::FinishFieldOfView() const
{
    const LevelManager* level = LevelManager::Instance.Get();
    const bool hasLandmark = level != nullptr && level->AttractionTransform() != nullptr;
    // With `TargetFOV` at 50, an average scale of 1.2 gives 60 degrees; a scale of 33.5 gives
    // 1675, which the clamp below cuts to 179.
    const float fieldOfView = hasLandmark ? TargetFOV * level->AttractionAverageScale() : NoLandmarkFOV;
    // A landmark scaled in tens (the effect's own defaults) would otherwise ask for a view wider
    // than a half turn, which no projection can show.
    return std::clamp(fieldOfView, MinFOV, MaxFOV);
}

void SmoothRotate::OnFinish()
{
    // The rig writes the field of view every late phase, so it has to be off for the tween to
    // show.
    if (eng::CameraBrain* brain = _cameraBrain.Get()) {
        brain->SetEnabled(false);
    }
    // Set before the camera check: without a camera the object still turns, only the field of view
    // stays.
    _enableLookAt = true;
    eng::Camera* camera = _camera.Get();
    if (camera == nullptr) {
        eng::Log::Warning("{}no Camera on the object; the field of view stays", SceneExt::ComponentName(*this));
        return;
    }
    // An earlier finish may have left a tween running; two of them would write the same field. The
    // new end value is computed once, here.
    _fovTween.Kill();
    _fovTween = eng::Tween::To(
        *camera, [camera] { return camera->FieldOfView; },
        [camera](float fieldOfView) { camera->FieldOfView = fieldOfView; }, FinishFieldOfView(), FieldOfViewSeconds);
}

void SmoothRotate::OnSystemLateUpdate(float deltaTime)
{
    if (!_enableLookAt) {
        return;
    }
    const LevelManager* level = LevelManager::Instance.Get();
    const eng::Transform* suitcase = level != nullptr ? level->SuitcaseTransform() : nullptr;
    if (suitcase == nullptr) {
        return;
    }
    eng::Transform& transform = GetTransform();
    const eng::Vec3 toSuitcase = suitcase->Position() - transform.Position();
    // The tilt is added to the Euler angles and the quaternion rebuilt from the sum, so `Offset`
    // counts in degrees per axis.
    const eng::Vec3 angles = eng::EulerFromQuat(eng::LookRotation(toSuitcase, eng::axis::Up)) + Offset;
    // At a rate of 2, a frame of 0.02 seconds turns 0.04 of the remaining way; from 0.5 seconds up
    // the share is held at 1, so a long frame lands on the target instead of passing it.
    const float fraction = std::clamp(_smoothing * deltaTime, 0.0f, 1.0f);
    transform.SetRotation(glm::slerp(transform.Rotation(), eng::QuatFromEuler(angles), fraction));
}

} // namespace sightrun
