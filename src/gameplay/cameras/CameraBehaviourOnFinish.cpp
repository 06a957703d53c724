/*
 * Moves the game camera to a level's stored finish pose and can write the present pose back. The
 * runner's state signal drives it: `Finish` switches the camera brain off, copies the pose from
 * the current configuration and starts the tweens, while `Start` switches the brain on again.
 * Saving goes the other way, from the transform into the same shared configuration, so a saved
 * pose is used by the next `Finish` on that configuration.
 */
#include "gameplay/cameras/CameraBehaviourOnFinish.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "player/PlayerController.h"
#include "utility/SceneExt.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>

namespace sightrun {
namespace {

std::shared_ptr<LevelConfig> CurrentLevelConfig()
{
    // Looked up on each call, not cached, because the current configuration changes with the
    // level.
    const GameManager* game = GameManager::Instance.Get();
    return game != nullptr ? game->CurrentLevelConfig() : nullptr;
}

// Content files keep four decimals; more would only record float noise.
nlohmann::json ToJson(const eng::Vec3& value)
{
    const auto round = [](float x) {
        // Scales, rounds and scales back: 1.23456 becomes 12345.6, then 12346, then 1.2346. The
        // division is done in double so that the result prints as a short decimal.
        const double rounded = std::round(static_cast<double>(x) * 1e4) / 1e4;
        return rounded == 0.0 ? 0.0 : rounded; // no "-0.0" in the files
    };
    return nlohmann::json::array({round(value.x), round(value.y), round(value.z)});
}

} // namespace

const eng::AutoRegister CameraBehaviourOnFinish::Registration([] {
    eng::Register<CameraBehaviourOnFinish>("CameraBehaviourOnFinish")
        .Field("smoothing", &CameraBehaviourOnFinish::Smoothing)
        .Field("_generateNewId", &CameraBehaviourOnFinish::_generateNewId);
});

void CameraBehaviourOnFinish::Awake()
{
    _cameraBrain = GetComponent<eng::CameraBrain>();
    _camera = GetComponent<eng::Camera>();
    // Later changes to `Smoothing` have no effect on the glide, which reads this copy.
    _smoothing = Smoothing;
}

void CameraBehaviourOnFinish::OnEnable()
{
    PlayerController::StateChanged.SubscribeWhileEnabled(*this, [this](RunnerState state) { OnStateChanged(state); });
}

void CameraBehaviourOnFinish::OnStateChanged(RunnerState state)
{
    if (state == RunnerState::Finish) {
        OnFinish();
    } else if (state == RunnerState::Start) {
        if (eng::CameraBrain* brain = _cameraBrain.Get()) {
            brain->SetEnabled(true);
        }
    }
}

void CameraBehaviourOnFinish::OnFinish()
{
    // The brain must be off before the tweens start, or it would overwrite the pose they set. It
    // goes off even when no configuration is found, which is why the camera then stands still
    // until `Start`.
    if (eng::CameraBrain* brain = _cameraBrain.Get()) {
        brain->SetEnabled(false);
    }
    const std::shared_ptr<LevelConfig> config = CurrentLevelConfig();
    if (!config) {
        eng::Log::Warning("{}no current level configuration; the camera stays where it is",
                          SceneExt::ComponentName(*this));
        return;
    }
    const FinishCameraParameters& pose = config->FinishCameraParameters;
    // The pose is copied into members, so a later change to the configuration does not alter a
    // glide already under way.
    _position = pose.Position;
    _rotation = pose.Rotation;
    _scale = pose.Scale;
    SetToPos();
}

void CameraBehaviourOnFinish::SetToPos()
{
    // Kills the tweens of an earlier glide so that two never drive the same transform at once.
    _moveTween.Kill();
    _rotateTween.Kill();
    eng::Transform& transform = GetTransform();
    _moveTween = eng::Tween::Move(transform, _position, _smoothing);
    _rotateTween = eng::Tween::Rotate(transform, _rotation, _smoothing);
    // Scale is set at once, while position and rotation take `_smoothing` seconds.
    transform.SetLocalScale(_scale);
}

FinishCameraParameters CameraBehaviourOnFinish::CurrentPose() const
{
    const eng::Transform& transform = GetTransform();
    // Position and rotation are in world space but scale is local, matching what `SetToPos`
    // applies.
    return {transform.Position(), transform.EulerAngles(), transform.LocalScale()};
}

bool CameraBehaviourOnFinish::SaveCameraTransform()
{
    const std::shared_ptr<LevelConfig> config = CurrentLevelConfig();
    if (!config) {
        eng::Log::Warning("{}no current level configuration; the camera pose is not saved",
                          SceneExt::ComponentName(*this));
        return false;
    }
    // Replaces the pose in the shared configuration object, so other holders of it see the change
    // too.
    config->FinishCameraParameters = CurrentPose();
    eng::Log::Info("{}finish camera pose saved to '{}': {}", SceneExt::ComponentName(*this), config->Id,
                   CameraTransformJson());
    return true;
}

std::string CameraBehaviourOnFinish::CameraTransformJson() const
{
    const FinishCameraParameters pose = CurrentPose();
    nlohmann::json json = nlohmann::json::object();
    json["position"] = ToJson(pose.Position);
    json["rotation"] = ToJson(pose.Rotation);
    json["scale"] = ToJson(pose.Scale);
    return json.dump();
}

} // namespace sightrun
