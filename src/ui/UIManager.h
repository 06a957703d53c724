#pragma once
// The screen manager: creates screens from `ScreensSettings` on first use, keeps them for the
// rest of the run, and keeps the stack of shown screens (bottom first, the last one on top).
// Showing a screen hides the top and pushes the new one; going back hides the top, pops it and
// shows the one below. It turns nine hub signals into stack operations.
//
// Every stack operation is static and does nothing before a manager exists. Screens may fire
// signals from their `Show`/`Hide` that call the manager again, so each operation reads the top
// afresh after every such call.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "ui/BaseScreen.h"
#include "ui/EScreenType.h"
#include "ui/ScreensSettings.h"

#include <map>
#include <memory>
#include <vector>

namespace eng {
class AutoRegister;
}

namespace sightrun {

class UIManager : public eng::Component {
public:
    /// The manager, set at creation; reads null once it is gone.
    static inline eng::Ref<UIManager> Instance;

    /// The last screen of the stack, or null when it is empty.
    static BaseScreen* TopScreen();
    /// True when the top screen is the in-game screen (play rather than a menu).
    static bool GameUIEnabled();
    /// The manager's screens root (content key "screensRoot"), or null without a manager.
    static eng::SceneObject* ScreensRoot();
    /// Screen height over width, measured at creation; 1.33 until then or when unknown.
    static float CurrentAspectRatio();
    /// The stack, bottom first (read only; a screen may appear more than once).
    static const std::vector<eng::Ref<BaseScreen>>& ScreenStack() { return _screenStack; }

    /// The screen of `type`, created on first request; null when the configuration has none.
    static BaseScreen* GetScreen(EScreenType type);
    /// Creates the screen of `type` under the screens root from the first matching entry. Null when
    /// one exists already or the configuration has no usable template for it.
    BaseScreen* CreateScreen(EScreenType type);
    /// Makes sure the screen of `type` exists and switches it off, without hooks or the stack.
    static void InitScreen(EScreenType type);
    /// Hides the top (it stays in the stack), pushes the screen of `type` and shows it. Returns
    /// it, or null (changing nothing) when there is no such screen.
    static BaseScreen* ShowScreen(EScreenType type);
    /// Hides and removes the lowest stack entry of `type`; the new top is not shown.
    static void HideScreen(EScreenType type);
    /// Hides the top, removes its lowest occurrence and shows the screen that is then on top.
    static void GoBack();
    /// Hides the top screen only (those below are already hidden) and empties the stack.
    static void HideAllScreens();
    /// Empties the stack without hiding anything.
    static void EmptyStack();
    /// Hides the waiting screen (content key "waitingScreen") when it is set.
    static void HideWaitingScreen();

    /// Clears the stack and `Instance` (tests).
    static void ResetStatics();

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;

private:
    void SubscribeToHub();

    static inline std::vector<eng::Ref<BaseScreen>> _screenStack;

    /// Where screens are created (null: the root of the active scene).
    eng::Ref<eng::SceneObject> _screensRoot;
    /// Which template each screen type comes from.
    std::shared_ptr<ScreensSettings> _screensSettings;
    /// Hidden by `HideWaitingScreen`; may be empty.
    eng::Ref<BaseScreen> _waitingScreen;
    std::map<EScreenType, eng::Ref<BaseScreen>> _instantiatedScreens;
    float _currentAspectRatio = DefaultAspectRatio;

    static constexpr float DefaultAspectRatio = 1.33f;
};

} // namespace sightrun
