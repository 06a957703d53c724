#pragma once
// The badge on the achievements button that marks unlocked achievements not yet seen. It is set
// each time it is enabled (when its screen shows) and not refreshed while enabled.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace eng {
class AutoRegister;
}

namespace sightrun {

class AchievementNotification : public eng::Component {
public:
    /// Switches the badge on exactly when `GameValues::HasNewAchievementItems` is true.
    void SetState();

    static const eng::AutoRegister Registration;

protected:
    void OnEnable() override { SetState(); }

private:
    eng::Ref<eng::SceneObject> _root;
};

} // namespace sightrun
