/*
 * Maps the runner's speed linearly to a field of view and tweens the follow zoom's `MinFOV`
 * towards it. `Start` reads both ranges from the settings and sets both bounds; after that, speed
 * changes move only the lower one.
 */
#include "gameplay/godmode/Zoom.h"

#include "engine/camera/FollowZoom.h"
#include "engine/data/TypeRegistry.h"
#include "engine/path/PathFollower.h"
#include "engine/path/Spline.h"
#include "engine/tween/Tween.h"
#include "player/PlayerController.h"
#include "settings/GameSettings.h"
#include "settings/Settings.h"

#include <algorithm>

namespace sightrun {

const eng::AutoRegister Zoom::Registration([] {
    eng::Register<Zoom>("Zoom").Field("fadeDuration", &Zoom::FadeDuration);
});

void Zoom::Awake()
{
    _followZoom = GetComponent<eng::FollowZoom>();
}

void Zoom::Start()
{
    const GameSettings& settings = Settings::CurrentGameSettings();
    _defaultFOV = settings.PlayerParameters.FOV;
    _targetFOV = settings.GodModeParameters.FOV;
    _minSpeed = settings.PlayerParameters.MoveSpeed;
    _maxSpeed = settings.GodModeParameters.MoveSpeed;
    if (_followZoom) {
        _followZoom->MaxFOV = _targetFOV;
        _followZoom->MinFOV = _defaultFOV;
    }
}

void Zoom::OnEnable()
{
    PlayerController::SpeedChanged.SubscribeWhileEnabled(*this, [this](float value) { SpeedChanged(value); });
}

void Zoom::SpeedChanged(float value)
{
    eng::FollowZoom* followZoom = _followZoom.Get();
    if (followZoom == nullptr) {
        return;
    }
    // Equal speeds would divide by zero, so they give 0, the default view. Speeds outside the
    // range are clamped to its ends. For instance, with speeds 10 to 20 and views 60 to 80, a
    // speed of 15 gives t = 0.5 and a target of 70.
    const float t =
        _minSpeed == _maxSpeed ? 0.0f : std::clamp((value - _minSpeed) / (_maxSpeed - _minSpeed), 0.0f, 1.0f);
    const float target = _defaultFOV + (_targetFOV - _defaultFOV) * t;
    // Earlier tweens are not cancelled: they run out on their own beside this one.
    eng::Tween::To(
        *followZoom, [followZoom] { return followZoom->MinFOV; },
        [followZoom](float fieldOfView) { followZoom->MinFOV = fieldOfView; }, target, FadeDuration);
}

} // namespace sightrun
