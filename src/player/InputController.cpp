#include "player/InputController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Input.h"
#include "player/Orientation.h"
#include "player/PlayerController.h"

namespace sightrun {

const eng::AutoRegister InputController::Registration([] { eng::Register<InputController>("InputController"); });

bool InputController::Locked()
{
    const bool gameUIEnabled = !GameUIEnabled || GameUIEnabled();
    return !gameUIEnabled || PlayerController::DisableControlling;
}

void InputController::ResetStatics()
{
    PointerDownActive = false;
    PointerDown.Clear();
    PointerUp.Clear();
    LostFocus.Clear();
    GameUIEnabled = nullptr;
}

void InputController::Awake()
{
    // One finger steers the runner; a second one must not be read as a new press.
    eng::Input::SetMultiTouchEnabled(false);
}

void InputController::OnEnable()
{
    Orientation::ChangeOrientation.SubscribeWhileEnabled(*this,
                                                         [this](eng::DeviceOrientation o) { OnChangeOrientation(o); });
    PlayerController::StateChanged.SubscribeWhileEnabled(*this, [this](RunnerState state) { _currentState = state; });
}

void InputController::OnDisable()
{
    // Disabling ends the focus window's routine; without this the window would never close and
    // every later touch would be ignored.
    _focusCor.Stop();
    _recentlyReturnFocus = false;
}

void InputController::Update()
{
    if (Locked()) {
        // Silent on purpose: the runner's own state actions set its speed when input locks.
        PointerDownActive = false;
        return;
    }
    if (eng::Input::TouchCount() == 0) {
        return;
    }
    const eng::Touch& touch = eng::Input::GetTouch(0);
    if (_recentlyReturnFocus) {
        return;
    }
    switch (touch.Phase) {
    case eng::TouchPhase::Ended:
        PointerDownActive = false;
        PointerUp.Fire();
        eng::Log::Info("Touch Ended");
        break;
    case eng::TouchPhase::Began:
        PointerDownActive = true;
        PointerDown.Fire();
        eng::Log::Info("Touch Began");
        break;
    case eng::TouchPhase::Moved:
    case eng::TouchPhase::Stationary:
    case eng::TouchPhase::Canceled:
        // A cancelled touch leaves the runner as it is until the next touch ends.
        break;
    }
}

void InputController::OnChangeOrientation(eng::DeviceOrientation /*orientation*/)
{
    // The finish runs by itself; a rotation there has nothing to release.
    if (_currentState == RunnerState::Finish) {
        return;
    }
    if (PointerDownActive) {
        PointerDownActive = false;
        PointerUp.Fire();
    }
}

void InputController::OnApplicationFocus(bool focus)
{
    if (focus) {
        OpenFocusWindow();
    }
    eng::Log::Info("On Application Focus {}", focus ? "True" : "False");
    if (!PointerDownActive) {
        return;
    }
    if (!focus) {
        PointerDownActive = false;
    }
    LostFocus.Fire(!focus);
}

void InputController::OnApplicationPause(bool pause)
{
    if (!pause) {
        OpenFocusWindow();
    }
    eng::Log::Info("On Application Pause {}", pause ? "True" : "False");
    if (!PointerDownActive) {
        return;
    }
    if (pause) {
        PointerDownActive = false;
    }
    LostFocus.Fire(pause);
}

void InputController::OpenFocusWindow()
{
    _focusCor.Stop();
    _focusCor = eng::StartRoutine(*this, FocusWindow());
}

eng::Routine InputController::FocusWindow()
{
    _recentlyReturnFocus = true;
    float timer = FocusWindowSeconds;
    while (timer > 0.0f) {
        timer -= eng::Time::DeltaTime();
        co_await eng::NextFrame{};
    }
    _recentlyReturnFocus = false;
}

} // namespace sightrun
