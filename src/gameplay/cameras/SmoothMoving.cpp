/*
 * Slides the camera along world z towards the suitcase once the runner finishes. `Finish` switches
 * the camera brain off, fixes a target and sets `_enableMoving`; the late update then closes part
 * of the remaining distance each frame. `Start` clears the flag and gives the camera back to the
 * brain.
 */
#include "gameplay/cameras/SmoothMoving.h"

#include "core/UpdateManager.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "game/level/LevelManager.h"
#include "player/PlayerController.h"
#include "utility/SceneExt.h"

#include <algorithm>

namespace sightrun {

const eng::AutoRegister SmoothMoving::Registration([] {
    eng::Register<SmoothMoving>("SmoothMoving")
        .Field("smoothing", &SmoothMoving::Smoothing)
        .Field("offset", &SmoothMoving::Offset);
});

void SmoothMoving::Awake()
{
    _cameraBrain = GetComponent<eng::CameraBrain>();
    _camera = GetComponent<eng::Camera>();
    _smoothing = Smoothing;
}

void SmoothMoving::OnEnable()
{
    PlayerController::StateChanged.SubscribeWhileEnabled(*this, [this](RunnerState state) { OnStateChanged(state); });
    StartLateUpdate(*this);
}

void SmoothMoving::OnDisable()
{
    StopLateUpdate(*this);
}

void SmoothMoving::OnStateChanged(RunnerState state)
{
    if (state == RunnerState::Finish) {
        OnFinish();
    } else if (state == RunnerState::Start) {
        // Stops the slide before the brain returns, so the two do not both move the camera.
        _enableMoving = false;
        if (eng::CameraBrain* brain = _cameraBrain.Get()) {
            brain->SetEnabled(true);
        }
    }
}

void SmoothMoving::OnFinish()
{
    if (eng::CameraBrain* brain = _cameraBrain.Get()) {
        brain->SetEnabled(false);
    }
    // The suitcase must already be placed when `Finish` arrives, since the target is worked out
    // only here.
    const LevelManager* level = LevelManager::Instance.Get();
    const eng::Transform* suitcase = level != nullptr ? level->SuitcaseTransform() : nullptr;
    if (suitcase == nullptr) {
        eng::Log::Warning("{}no suitcase placed; the camera stays where it is", SceneExt::ComponentName(*this));
        return;
    }
    const eng::Vec3 position = GetTransform().Position();
    // Keeps the camera's current x and y: a suitcase at z = 100 with `Offset.z` = 8 gives a target
    // z of 92.
    _finishPos = {position.x, position.y, suitcase->Position().z - Offset.z};
    _enableMoving = true;
}

void SmoothMoving::OnSystemLateUpdate(float deltaTime)
{
    if (!_enableMoving) {
        return;
    }
    eng::Transform& transform = GetTransform();
    // With a smoothing of 2, a 0.016 s frame covers 3.2% of the remaining distance, so the camera
    // slows as it nears. The clamp stops a long frame from overshooting: 0.75 s would give 1.5 and
    // is cut to 1.
    const float fraction = std::clamp(_smoothing * deltaTime, 0.0f, 1.0f);
    transform.SetPosition(glm::mix(transform.Position(), _finishPos, fraction));
}

} // namespace sightrun
