/*
 * Drives the runner as a state machine: touches, road points, collisions and hub events ask
 * SetState for a new state, and EnterState does that state's work and fires the events that
 * announce it. Speed changes during play go through one routine that feeds the path follower, a
 * newer change replacing the one in progress. A loaded level first has its marked road points
 * recorded, because the start position and the progress are both measured from them. Obstacles
 * removed during a run are remembered so that a restart can show them again.
 */
#include "player/PlayerController.h"

#include "core/ControlPointTypeEnum.h"
#include "core/Hub.h"
#include "core/UpdateManager.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/path/ControlPoint.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/LevelManager.h"
#include "gameplay/AudioManager.h"
#include "gameplay/godmode/GodModeManager.h"
#include "gameplay/obstacles/DestroyEffect.h"
#include "gameplay/obstacles/ObstacleGeneric.h"
#include "gameplay/obstacles/ObstacleRef.h"
#include "player/InputController.h"
#include "player/RunnerLook.h"
#include "settings/GameSettings.h"
#include "settings/Settings.h"

#include <algorithm>

namespace sightrun {

namespace {

// Gravity while the runner is on the road pulls debris down hard, so a knock-out burst lands
// quickly; the finish's fireworks and suitcase want the ordinary pull.
constexpr eng::Vec3 RunGravity{0.0f, -100.0f, 0.0f};
constexpr eng::Vec3 FinishGravity{0.0f, -9.81f, 0.0f};
/// Real seconds of a frame past which it is a stall of the game, not a frame rate it plays at.
constexpr float StallSeconds = 0.1f;

} // namespace

const eng::AutoRegister PlayerController::Registration([] {
    eng::Register<PlayerController>("PlayerController");
    // The runner gives road point tags their meaning: a number outside the tag set is refused.
    eng::TypeRegistry::Limit(
        typeid(eng::ControlPoint), "controlPointType",
        {static_cast<double>(ControlPointTypeEnum::Default), static_cast<double>(ControlPointTypeEnum::Attraction)});
});

void PlayerController::ResetStatics()
{
    Instance.Reset();
    Runner::Instance.Reset();
    StateChanged.Clear();
    SpeedChanged.Clear();
    DisableControlling = false;
}

// The share of the way from start to finish, from 0 to 1, or -1 while a point or the follower is
// missing. Callers that compare with 0 rely on the two being different.
float PlayerController::Progress() const
{
    if (!_startControlPoint || !_finishControlPoint || !_pathFollower) {
        return -1.0f;
    }
    const float start = _startControlPoint->Distance();
    const float finish = _finishControlPoint->Distance();
    // Start and finish at the same distance would make the division below divide by zero.
    if (finish == start) {
        return 0.0f;
    }
    // With the start at 10 and the finish at 210, position 60 gives 50 / 200 = 0.25. Positions
    // before the start clamp to exactly 0, which OnPointerDown tests for.
    return std::clamp((_pathFollower->AbsolutePosition() - start) / (finish - start), 0.0f, 1.0f);
}

eng::PathFollower* PlayerController::PathFollower() const
{
    return _pathFollower.Get();
}

RunnerLook* PlayerController::Character() const
{
    // The plain pointer is handed out only while the same object, held as a component, tests true;
    // callers must be ready for null.
    return _characterComponent ? _character : nullptr;
}

void PlayerController::SetSpeed(float speed)
{
    if (_pathFollower) {
        _pathFollower->SetSpeed(speed);
    }
    // Listeners hear of each speed set, even when there is no follower to take it or the value is
    // unchanged.
    SpeedChanged.Fire(speed);
}

void PlayerController::Awake()
{
    Instance = this;
    Runner::Instance = this;
    _pathFollower = GetComponent<eng::PathFollower>();
    // The follower can carry the runner further in one frame than an obstacle is deep; its
    // contacts are looked for along the whole way it moved.
    if (eng::Rigidbody* body = GetComponent<eng::Rigidbody>()) {
        body->SetContinuous(true);
    }
    _destroyEffectPlayer = Owner().GetComponentInChildren<DestroyEffect>(true);
    _character = Owner().GetComponentInChildren<RunnerLook>(true);
    // The cast gives null when no look was found or when the look is not a component; Character
    // then answers null.
    _characterComponent = dynamic_cast<eng::Component*>(_character);
    _playerLayerIndex = eng::Layers::NameToLayer(PlayerLayerName);
    _obstacleLayerIndex = eng::Layers::NameToLayer(ObstacleLayerName);

    InputController::PointerDown.Subscribe(*this, [this] { OnPointerDown(); });
    InputController::PointerUp.Subscribe(*this, [this] { OnPointerUp(); });
    InputController::LostFocus.Subscribe(*this, [this](bool lost) { OnLostFocus(lost); });
    if (_pathFollower) {
        _pathFollower->ControlPointReached.Subscribe(
            *this, [this](eng::ControlPoint& point) { OnControlPointReached(point); });
    }
    Hub::Continue.Subscribe(*this, [this] { SetState(State::Continue); });
    Hub::Restart.Subscribe(*this, [this] { Restart(); });
    Hub::LevelLoaded.Subscribe(*this, [this](int) { ResetLevel(); });
}

void PlayerController::Start()
{
    // These values are read once, at the start; the god mode speed is looked up at each use
    // instead.
    const PlayerParameters& player = Settings::CurrentGameSettings().PlayerParameters;
    _stopSpeed = player.StopSpeed;
    _moveSpeed = player.MoveSpeed;
    _changeSpeedDuration = player.ChangeSpeedDuration;
}

void PlayerController::OnEnable()
{
    StartUpdate(*this);
}

void PlayerController::OnDisable()
{
    StopUpdate(*this);
}

void PlayerController::OnSystemUpdate(float /*deltaTime*/)
{
    // A stall of the game (loading, a busy device) moves the runner a long way in one frame that
    // the player could not steer: like a jump, that way is not swept for contacts.
    if (eng::Time::UnscaledDeltaTime() > StallSeconds) {
        if (eng::Rigidbody* body = GetComponent<eng::Rigidbody>()) {
            body->SkipSweep();
        }
    }
    UpdateProgress();
}

void PlayerController::UpdateProgress()
{
    const float progress = Progress();
    // A standing runner yields the same value and fires nothing, while a change to or from -1 is
    // reported like any other.
    if (progress != _prevProgress) {
        Hub::LevelProgressChanged.Fire(progress);
        _prevProgress = progress;
    }
}

// Asking for the current state does nothing, so another hit during Destroy starts no second
// knock-out. The old state stays in _currentState until the new state's work and the StateChanged
// listeners are done.
void PlayerController::SetState(State newState)
{
    if (newState == _currentState) {
        return;
    }
    EnterState(newState);
    if (newState != State::Undefined) {
        StateChanged.Fire(newState);
    }
    _currentState = newState;
}

void PlayerController::EnterState(State newState)
{
    switch (newState) {
    case State::Start:
        // A knock-out still running belongs to the run being reset; left alone it would fail
        // the new one.
        _knockOutCor.Stop();
        // Nothing here holds collectable memory: the game frees what it drops at once.
        if (_startControlPoint && _pathFollower) {
            _pathFollower->SetAbsolutePosition(_startControlPoint->Distance());
        }
        eng::Physics::SetGravity(RunGravity);
        if (RunnerLook* look = Character()) {
            // Comes after the jump back to the start; cleared earlier, the trail could still pick
            // up the jump itself.
            look->ToggleTrail(false);
            look->ClearTrail();
        }
        DisableControlling = false;
        if (RunnerLook* look = Character()) {
            look->ToggleModel(true);
        }
        Hub::LevelStarted.Fire();
        break;
    case State::Launch:
        // Destroy switches these contacts off and Start leaves them as they are, so a restarted
        // run gets them back here.
        SetLayersCollide(true);
        if (RunnerLook* look = Character()) {
            look->ToggleTrail(true);
        }
        Hub::LevelStartedAnalytic.Fire();
        break;
    case State::Destroy:
        // With the contacts off, the runner hits no further obstacle while the knock-out plays.
        SetLayersCollide(false);
        // InputController::Locked reads this flag, so new touches are ignored until Start or
        // Continue clears it.
        DisableControlling = true;
        if (AudioManager::Instance) {
            AudioManager::Instance->PlaySoundLevelFailed();
        }
        _knockOutCor = eng::StartRoutine(*this, KnockOutCor());
        break;
    case State::Fail: Hub::LevelFailed.Fire(Progress()); break;
    case State::Continue:
        SetLayersCollide(true);
        // The obstacle that ended the run is hidden to clear the way, and remembered first so that
        // Restart can show it again.
        if (_currentObstacle) {
            _destroyObstacleList.push_back(_currentObstacle);
            _currentObstacle->Hide();
            _currentObstacle.Reset();
        }
        DisableControlling = false;
        if (RunnerLook* look = Character()) {
            look->ToggleModel(true);
        }
        break;
    case State::Finish:
        DisableControlling = true;
        LevelManager::LaunchFireworkEffect.Fire();
        // Input is locked now, so the runner gets its move speed here whether or not a finger was
        // down.
        ChangeSpeedWithinFrame(_moveSpeed);
        eng::Physics::SetGravity(FinishGravity);
        // Slow motion lasts until Complete sets the scale back to 1; ResetLevel does the same for
        // a level loaded before that.
        eng::Time::SetTimeScale(Settings::CurrentGameSettings().CompleteEffectParameters.SlowMoTimeScale);
        Hub::LevelFinish.Fire();
        break;
    case State::Attraction:
        ChangeSpeedWithinFrame(_stopSpeed);
        LevelManager::LaunchCompleteEffect.Fire();
        break;
    case State::Complete:
        if (AudioManager::Instance) {
            AudioManager::Instance->PlaySoundLevelComplete();
        }
        eng::Time::SetTimeScale(1.0f);
        Hub::LevelComplete.Fire();
        break;
    case State::Undefined: break;
    }
}

void PlayerController::SetLayersCollide(bool collide)
{
    // Does nothing unless both layer indices are zero or more. The engine call asks whether to
    // ignore the contacts, hence the negation.
    if (_playerLayerIndex >= 0 && _obstacleLayerIndex >= 0) {
        eng::Layers::IgnoreLayerCollision(_playerLayerIndex, _obstacleLayerIndex, !collide);
    }
}

void PlayerController::ChangeSpeed(float end, float duration)
{
    // Two routines at once would overwrite each other's speed every frame. The new one starts from
    // the follower's actual speed, so an interrupted change goes on without a jump.
    _changeSpeedCor.Stop();
    const float start = _pathFollower ? _pathFollower->Speed() : 0.0f;
    _changeSpeedCor = eng::StartRoutine(*this, ChangeSpeedCor(start, end, duration));
}

void PlayerController::ChangeSpeedWithinFrame(float end)
{
    // One frame's time as the duration gives the routine a single step at the old speed; the next
    // frame sets the target.
    ChangeSpeed(end, eng::Time::DeltaTime());
}

eng::Routine PlayerController::ChangeSpeedCor(float start, float end, float duration)
{
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // From 0 to 10 over 1 second at 0.25 seconds a frame, this sets 0, 2.5, 5 and 7.5, and the
        // line after the loop sets 10.
        SetSpeed(start + (end - start) * (elapsed / duration));
        elapsed += eng::Time::DeltaTime();
        co_await eng::NextFrame{};
    }
    // Lands on the exact target, which the loop stops short of. A duration of zero or less skips
    // the loop, and its division, and comes straight here.
    SetSpeed(end);
}

void PlayerController::AddGodModeSpeed()
{
    ChangeSpeedWithinFrame(Settings::CurrentGameSettings().GodModeParameters.MoveSpeed);
}

void PlayerController::ResetGodModeSpeed(bool withChangeSpeed)
{
    // When false, the speed and any change in progress are left alone.
    if (withChangeSpeed) {
        ChangeSpeedWithinFrame(_moveSpeed);
    }
}

void PlayerController::OnPointerDown()
{
    // Only a touch at the start launches the run; later touches just bring the speed back. A
    // progress of -1 does not launch.
    if (Progress() == 0.0f) {
        SetState(State::Launch);
    }
    const float target =
        GodModeManager::Active() ? Settings::CurrentGameSettings().GodModeParameters.MoveSpeed : _moveSpeed;
    ChangeSpeed(target, _changeSpeedDuration);
}

void PlayerController::OnPointerUp()
{
    ChangeSpeed(_stopSpeed, _changeSpeedDuration);
}

void PlayerController::OnLostFocus(bool lostFocus)
{
    // Stops within a frame instead of over the usual duration. When focus returns, only the finish
    // resumes by itself, since no touch can restart it there; in other states the runner waits for
    // a touch.
    if (lostFocus) {
        ChangeSpeedWithinFrame(_stopSpeed);
    } else if (_currentState == State::Finish) {
        ChangeSpeedWithinFrame(_moveSpeed);
    }
}

void PlayerController::OnCollisionEnter(const eng::Collision& collision)
{
    // Contacts count only with objects whose ObstacleRef leads to an obstacle; anything else is
    // ignored.
    const ObstacleRef* obstacleRef =
        collision.OtherObject ? collision.OtherObject->GetComponent<ObstacleRef>() : nullptr;
    ObstacleGeneric* obstacle = obstacleRef ? obstacleRef->Obstacle() : nullptr;
    if (!obstacle) {
        return;
    }
    _currentObstacle = obstacle;
    // In god mode the obstacle breaks and the run goes on in its present state; the obstacle is
    // still remembered for Restart.
    if (GodModeManager::Active()) {
        if (AudioManager::Instance) {
            AudioManager::Instance->PlaySoundObstacleDestroy();
        }
        if (RunnerLook* look = Character()) {
            look->LaunchScaleEffect();
        }
        _destroyObstacleList.push_back(_currentObstacle);
        obstacle->Destroy();
        return;
    }
    SetState(State::Destroy);
}

void PlayerController::OnControlPointReached(eng::ControlPoint& point)
{
    // Start points and points without a special tag change nothing when passed.
    switch (static_cast<ControlPointTypeEnum>(point.controlPointType)) {
    case ControlPointTypeEnum::Attraction: SetState(State::Attraction); break;
    case ControlPointTypeEnum::Finish: SetState(State::Finish); break;
    default: break;
    }
}

eng::Routine PlayerController::KnockOutCor()
{
    if (RunnerLook* look = Character()) {
        look->ToggleModel(false);
    }
    ChangeSpeedWithinFrame(_stopSpeed);
    if (_destroyEffectPlayer) {
        _destroyEffectPlayer->Launch();
    }
    // With a duration of 1 and frames of 0.25 seconds, the run fails after four waits. Entering
    // Start before then stops this routine, so the failure never comes.
    float timer = Settings::CurrentGameSettings().FailEffectParameters.Duration;
    while (timer > 0.0f) {
        timer -= eng::Time::DeltaTime();
        co_await eng::NextFrame{};
    }
    SetState(State::Fail);
}

void PlayerController::ResetLevel()
{
    if (_pathFollower) {
        for (const eng::Ref<eng::ControlPoint>& point : _pathFollower->ControlPoints()) {
            if (!point) {
                continue;
            }
            // When several points carry the same tag, the last one in the list is kept.
            switch (static_cast<ControlPointTypeEnum>(point->controlPointType)) {
            case ControlPointTypeEnum::Start:
                _startControlPoint = point;
                LevelManager::StartPoint = point;
                break;
            case ControlPointTypeEnum::Finish:
                _finishControlPoint = point;
                LevelManager::FinishPoint = point;
                break;
            case ControlPointTypeEnum::Attraction:
                _attractionControlPoint = point;
                LevelManager::AttractionPoint = point;
                break;
            default: break;
            }
        }
        _pathFollower->Refresh();
    }
    if (LevelManager::Instance) {
        LevelManager::Instance->Init();
    }
    // The points must be recorded by now, because entering Start places the follower at the start
    // point's distance.
    SetState(State::Start);
    eng::Time::SetTimeScale(1.0f);
    // A level loaded while the runner still moved (the debug panel's launch during the finish or
    // god mode) must wait at its start for the first touch, as a level reached by playing does.
    _changeSpeedCor.Stop();
    SetSpeed(_stopSpeed);
    // These obstacles belong to the level before; kept in the list, they would be shown by the
    // next Restart.
    _destroyObstacleList.clear();
    _currentObstacle.Reset();
}

void PlayerController::Restart()
{
    SetState(State::Start);
    // The same level is played again, so obstacles hidden on Continue or broken in god mode come
    // back; references that have become empty are skipped.
    for (const eng::Ref<ObstacleGeneric>& obstacle : _destroyObstacleList) {
        if (obstacle) {
            obstacle->Show();
        }
    }
    _destroyObstacleList.clear();
    _currentObstacle.Reset();
}

} // namespace sightrun
