#pragma once
// The badge on the shop button that marks characters the player can now buy. It is set each
// time it is enabled (when its screen shows) and not refreshed while enabled.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace eng {
class AutoRegister;
}

namespace sightrun {

class ShopNotification : public eng::Component {
public:
    /// Switches the badge on exactly when `GameValues::HasNewShopItems` is true.
    void SetState();

    static const eng::AutoRegister Registration;

protected:
    void OnEnable() override { SetState(); }

private:
    eng::Ref<eng::SceneObject> _root;
};

} // namespace sightrun
