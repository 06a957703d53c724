#pragma once
// An overlay kept up until the engine's start-up splash has finished, so that no touch reaches
// the interface underneath while the splash still shows.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace eng {
class AutoRegister;
}

namespace sightrun {

class ScreenBlocker : public eng::Component {
public:
    /// Block at creation.
    bool BlockOnAwake = false;
    /// Block before the first frame update.
    bool BlockOnStart = false;
    /// The overlay switched by `Block`; set in content.
    eng::Ref<eng::SceneObject> Root;

    /// Switches the overlay on or off.
    void Block(bool enable);
    /// True while the blocking sequence waits for the splash.
    bool IsActive() const { return _isActive; }

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    /// Starts the blocking sequence unless it runs already.
    void Activate();
    void StartWaiting();
    eng::Routine WaitForSplash();
    static bool SplashFinished();

    bool _isActive = false;
    eng::RoutineHandle _waiting;
};

} // namespace sightrun
