#pragma once
// The explosion visual shown behind the runner while god mode lasts; the trail switches it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AutoRegister;
}

namespace sightrun {

class GodModeExplosion final : public eng::Component {
public:
    /// The explosion's visual; on while god mode lasts.
    eng::Ref<eng::SceneObject> Root;

    /// Switches `Root` on (skipped when it is missing).
    void Show();
    /// Switches `Root` off (skipped when it is missing).
    void Hide();

    static const eng::AutoRegister Registration;
};

} // namespace sightrun
