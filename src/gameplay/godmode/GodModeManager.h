#pragma once
// God mode: a long run without letting go charges it, and for a few seconds the runner is faster
// and smashes the obstacles it touches. The manager measures the distance run along the road
// since the last press, starts and ends god mode, and tells its presentation pieces (meter,
// trail, explosion) through its own static events, to which they subscribe while enabled.
//
// A component of the main scene. Its timers count scaled frame time, so slow motion stretches them.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "settings/GameParameters.h"

namespace eng {
class AutoRegister;
}

namespace sightrun {

class PlayerController;

class GodModeManager final : public eng::Component {
public:
    /// True while god mode is on; only the manager changes it.
    static bool Active() { return _active; }

    /// Fired with the new value of `Active` each time god mode starts (true) or ends (false).
    static inline eng::Event<bool> StateChange;
    /// God mode starts: show the trail and the explosion.
    static inline eng::Event<> EnableTrail;
    /// Hide the trail and the explosion.
    static inline eng::Event<> DisableTrail;
    /// The meter must be visible (fired in every charging frame past the show distance).
    static inline eng::Event<> EnableIndicator;
    /// Hide the meter.
    static inline eng::Event<> DisableIndicator;
    /// God mode starts: pulse the meter.
    static inline eng::Event<> EnableEffect;
    /// The meter's new fill, in [0, 1].
    static inline eng::Event<float> SetValueToIndicator;

    /// Clears `Active` and every listener of the static events (tests, before each case).
    static void ResetStatics();

    /// No content fields: its values come from the game settings.
    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void OnPointerDown();
    void OnPointerUp();
    void OnLostFocus(bool focusLost);
    void OnLevelStarted();
    /// Stops the running charge or god mode, if any, and starts a fresh charge from here.
    void RestartWork();
    /// The runner's distance along the road now; 0 without a runner or follower.
    float CurrentPosition() const;
    eng::Routine WorkCor();

    static inline bool _active = false;

    bool _isMoving = false;
    // Copied from the game settings at the first frame; the record's defaults until then.
    float _distanceToBegin = GodModeParameters{}.DistanceToBegin;
    float _coefToShowIndicator = GodModeParameters{}.CoefToShowIndicator;
    float _trailDuration = GodModeParameters{}.Duration;
    float _startPosition = 0.0f;
    float _indicatorValue = 0.0f;
    eng::Ref<PlayerController> _playerController;
    eng::RoutineHandle _workCor;
};

} // namespace sightrun
