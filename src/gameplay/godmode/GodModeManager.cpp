#include "gameplay/godmode/GodModeManager.h"

#include "core/Hub.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/path/PathFollower.h"
#include "engine/path/Spline.h"
#include "gameplay/AudioManager.h"
#include "gameplay/godmode/GodModeText.h"
#include "player/InputController.h"
#include "player/PlayerController.h"
#include "settings/GameSettings.h"
#include "settings/Settings.h"

#include <algorithm>

namespace sightrun {

namespace {

/// (v - a) / (b - a) clamped to [0, 1]; 0 when the ends meet.
float InverseLerp(float a, float b, float v)
{
    if (a == b) {
        return 0.0f;
    }
    return std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}

} // namespace

const eng::AutoRegister GodModeManager::Registration([] { eng::Register<GodModeManager>("GodModeManager"); });

void GodModeManager::ResetStatics()
{
    _active = false;
    StateChange.Clear();
    EnableTrail.Clear();
    DisableTrail.Clear();
    EnableIndicator.Clear();
    DisableIndicator.Clear();
    EnableEffect.Clear();
    SetValueToIndicator.Clear();
    GodModeText::Display.Clear();
}

void GodModeManager::Awake()
{
    Hub::LevelStarted.Subscribe(*this, [this] { OnLevelStarted(); });
}

void GodModeManager::OnEnable()
{
    InputController::PointerDown.SubscribeWhileEnabled(*this, [this] { OnPointerDown(); });
    InputController::PointerUp.SubscribeWhileEnabled(*this, [this] { OnPointerUp(); });
    InputController::LostFocus.SubscribeWhileEnabled(*this, [this](bool focusLost) { OnLostFocus(focusLost); });
}

void GodModeManager::Start()
{
    // Read once: a running manager keeps the values it started with.
    const GodModeParameters& parameters = Settings::CurrentGameSettings().GodModeParameters;
    _distanceToBegin = parameters.DistanceToBegin;
    _coefToShowIndicator = parameters.CoefToShowIndicator;
    _trailDuration = parameters.Duration;
}

void GodModeManager::OnPointerDown()
{
    _isMoving = true;
    if (_active) {
        return;
    }
    RestartWork();
}

void GodModeManager::OnPointerUp()
{
    _isMoving = false;
    if (_active) {
        return; // god mode runs to its end even when the player lets go
    }
    _workCor.Stop();
    _workCor = {};
    DisableIndicator.Fire();
}

void GodModeManager::OnLostFocus(bool focusLost)
{
    if (focusLost) {
        OnPointerUp();
    }
}

void GodModeManager::OnLevelStarted()
{
    _workCor.Stop();
    _workCor = {};
    DisableIndicator.Fire();
    DisableTrail.Fire();
    if (_active) {
        _active = false;
        StateChange.Fire(false);
    }
}

void GodModeManager::RestartWork()
{
    _workCor.Stop();
    _workCor = eng::StartRoutine(*this, WorkCor());
}

float GodModeManager::CurrentPosition() const
{
    const eng::PathFollower* follower = _playerController ? _playerController->PathFollower() : nullptr;
    return follower ? follower->AbsolutePosition() : 0.0f;
}

eng::Routine GodModeManager::WorkCor()
{
    _playerController = PlayerController::Instance;
    _startPosition = CurrentPosition();
    _indicatorValue = 0.0f;

    // Charging: both thresholds are strict, so a run of exactly the distance is not enough.
    while (true) {
        if (PlayerController::DisableControlling) {
            DisableIndicator.Fire();
            DisableTrail.Fire();
            co_return;
        }
        const float position = CurrentPosition();
        if (position - _startPosition <= _distanceToBegin * _coefToShowIndicator) {
            co_await eng::NextFrame{};
            continue;
        }
        EnableIndicator.Fire();
        _indicatorValue = InverseLerp(_startPosition, _startPosition + _distanceToBegin, position);
        SetValueToIndicator.Fire(_indicatorValue);
        if (position - _startPosition <= _distanceToBegin) {
            co_await eng::NextFrame{};
            continue;
        }
        break;
    }

    _active = true;
    StateChange.Fire(true);
    if (_playerController) {
        _playerController->AddGodModeSpeed();
    }
    EnableEffect.Fire();
    EnableTrail.Fire();
    if (AudioManager::Instance) {
        AudioManager::Instance->PlaySoundGodModeEnable();
    }

    // Active: the meter drains over the god-mode time. Knock-outs and the finish do not cut it short.
    float timer = _trailDuration;
    while (timer > 0.0f) {
        _indicatorValue = InverseLerp(0.0f, _trailDuration, timer);
        SetValueToIndicator.Fire(_indicatorValue);
        timer -= eng::Time::DeltaTime();
        co_await eng::NextFrame{};
    }

    DisableIndicator.Fire();
    DisableTrail.Fire();
    if (_playerController) {
        _playerController->ResetGodModeSpeed(InputController::PointerDownActive);
    }
    _active = false;
    StateChange.Fire(false);
    if (_isMoving) {
        // Still holding: a new charge starts at once from here. This ends the current sequence,
        // which has nothing left to do.
        RestartWork();
    }
}

} // namespace sightrun
