#pragma once
// The runner: its state machine, its speed along the road, its reactions to touches, obstacles,
// the road's tagged points and the level flow. It is the only writer of the runner's state; the
// obstacles, god mode, cameras, the character and input follow `StateChanged`.

#include "core/IUpdatable.h"
#include "core/Runner.h"
#include "core/RunnerState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "settings/GameParameters.h"

#include <cstdint>
#include <vector>

namespace eng {
class AutoRegister;
class ControlPoint;
class PathFollower;
} // namespace eng

namespace sightrun {

class DestroyEffect;
class ObstacleGeneric;
class RunnerLook;

class PlayerController final : public Runner, public IUpdatable {
public:
    using State = RunnerState;

    /// The runner, set when it is created; reads null once it is gone.
    static inline eng::Ref<PlayerController> Instance;
    /// Raised on every state change, before the new state is stored.
    static inline eng::Event<State> StateChanged;
    /// Raised with the new speed every time the runner's speed is set.
    static inline eng::Event<float> SpeedChanged;
    /// True while the player may not steer.
    static inline bool DisableControlling = false;

    /// Names of the physics layers of the runner and of the obstacles' colliders.
    static constexpr const char* PlayerLayerName = "Player";
    static constexpr const char* ObstacleLayerName = "Obstacles";

    /// Share of the road run between the start and the finish point, in [0, 1]; -1 until both
    /// points are known.
    float Progress() const;
    eng::PathFollower* PathFollower() const override;
    /// The state entered last.
    State CurrentState() const { return _currentState; }

    /// Sets the follower's speed and raises `SpeedChanged` with it.
    void SetSpeed(float speed);
    void SetState(State newState) override;
    /// Speeds up to the god-mode speed within one frame (god mode started).
    void AddGodModeSpeed();
    /// Back to the normal run speed within one frame when `withChangeSpeed` (god mode ended with
    /// the screen still held); otherwise nothing.
    void ResetGodModeSpeed(bool withChangeSpeed);

    /// Forgets the instance and every listener of the static events (tests, before each case).
    static void ResetStatics();

    /// No content fields: the speeds come from the game settings, and the follower, the burst and
    /// the look are found on the runner's own object.
    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnPointerDown();
    void OnPointerUp();
    void OnLostFocus(bool lostFocus);
    void OnControlPointReached(eng::ControlPoint& point);
    void ResetLevel();
    void Restart();

    void EnterState(State newState);
    void ChangeSpeed(float end, float duration);
    void ChangeSpeedWithinFrame(float end);
    void SetLayersCollide(bool collide);
    void UpdateProgress();
    eng::Routine ChangeSpeedCor(float start, float end, float duration);
    eng::Routine KnockOutCor();
    /// The runner's look; null without one, or once the component behind it is gone.
    RunnerLook* Character() const;

    // Copied from the game settings at the first frame; the record's defaults until then.
    float _stopSpeed = PlayerParameters{}.StopSpeed;
    float _moveSpeed = PlayerParameters{}.MoveSpeed;
    float _changeSpeedDuration = PlayerParameters{}.ChangeSpeedDuration;
    State _currentState = State::Undefined;
    float _prevProgress = -1.0f;
    eng::Ref<ObstacleGeneric> _currentObstacle;
    std::vector<eng::Ref<ObstacleGeneric>> _destroyObstacleList;
    eng::Ref<eng::ControlPoint> _startControlPoint;
    eng::Ref<eng::ControlPoint> _finishControlPoint;
    eng::Ref<eng::ControlPoint> _attractionControlPoint;
    eng::RoutineHandle _changeSpeedCor;
    eng::RoutineHandle _knockOutCor;
    int _playerLayerIndex = -1;
    int _obstacleLayerIndex = -1;
    eng::Ref<DestroyEffect> _destroyEffectPlayer;
    // Read only through `Character()`, which checks the component that implements it.
    RunnerLook* _character = nullptr;
    eng::Ref<eng::Component> _characterComponent;
    eng::Ref<eng::PathFollower> _pathFollower;
};

} // namespace sightrun
