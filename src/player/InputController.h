#pragma once
// Turns the one finger on the screen into `PointerDown` and `PointerUp` for the runner, god mode
// and the character. Input is locked while a screen other than the in-game HUD is on top or the
// runner may not be steered; a rotation releases the finger, and losing focus (or pausing) while
// the finger is down is announced through `LostFocus`. After focus returns, touches are ignored
// for a short window so that a touch left over from before the interruption does nothing.
//
// A component of the main scene, run from its own per-frame call.

#include "core/RunnerState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/platform/FrameInput.h"

#include <functional>

namespace eng {
class AutoRegister;
}

namespace sightrun {

class InputController final : public eng::Component {
public:
    /// True while the finger is down and input is not locked.
    static inline bool PointerDownActive = false;
    /// Raised when a touch begins while input is unlocked.
    static inline eng::Event<> PointerDown;
    /// Raised when the touch ends, or when the controller releases it (a rotation).
    static inline eng::Event<> PointerUp;
    /// Raised when focus or pause changes while the finger is down: true = lost or paused,
    /// false = regained or resumed.
    static inline eng::Event<bool> LostFocus;

    /// Answers whether the in-game HUD is the top screen; installed by the screen manager. While
    /// it is unset the HUD counts as on top, so only the runner's own lock applies.
    static inline std::function<bool()> GameUIEnabled;

    /// True when the top screen is not the in-game HUD or the runner may not be steered.
    static bool Locked();

    /// Seconds after focus returns during which every touch is ignored.
    static constexpr float FocusWindowSeconds = 0.15f;

    /// Clears the finger, every subscription and the screen query (tests, before each case).
    static void ResetStatics();

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool pause) override;

private:
    void OnChangeOrientation(eng::DeviceOrientation orientation);
    void OpenFocusWindow();
    eng::Routine FocusWindow();

    RunnerState _currentState = RunnerState::Undefined;
    bool _recentlyReturnFocus = false;
    eng::RoutineHandle _focusCor;
};

} // namespace sightrun
