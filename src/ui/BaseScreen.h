#pragma once
// Base of every full-screen panel. Showing and hiding switch the screen's root object on and
// off; screens override the virtual steps below to fade, refresh or subscribe. The screen manager
// creates each screen once and calls these; screens never push or pop the stack themselves
// except through `GoBack`.

#include "core/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "ui/EScreenType.h"

namespace eng {
class AutoRegister;
}

namespace sightrun {

class BaseScreen : public eng::Component {
public:
    /// Fired at the end of every base hide (after the root is switched off).
    Signal<> OnHide{"OnHide"};

    /// The type the manager created this screen for.
    EScreenType ScreenType() const { return _screenType; }
    /// Written once by the manager when it creates the screen.
    void SetScreenType(EScreenType type) { _screenType = type; }

    /// Switches the root on, then runs `OnShowBegin`.
    virtual void Show();
    /// Runs `OnHideBegin`, then `HideInstant`, then fires `OnHide`.
    virtual void Hide();
    /// Switches the root off; no hook, no signal.
    virtual void HideInstant();
    /// Asks the manager to close the top screen.
    virtual void GoBack();

    static const eng::AutoRegister Registration;

protected:
    /// Runs before the screen is switched off by `Hide`.
    virtual void OnHideBegin() {}
    /// Runs after the screen is switched on by `Show`.
    virtual void OnShowBegin() {}

    /// The screen's root object, set in content; a missing one makes show and hide do nothing
    /// to the object (the hooks and `OnHide` still run).
    eng::Ref<eng::SceneObject> _gameObject;

private:
    EScreenType _screenType = EScreenType::MainMenuScreen;
};

} // namespace sightrun
