/*
 * Switches a badge object on or off from the game's new-shop-items flag whenever the component is
 * enabled; without a `_root` it does nothing.
 */
#include "ui/lobby/ShopNotification.h"

#include "engine/data/TypeRegistry.h"
#include "game/GameValues.h"

namespace sightrun {

const eng::AutoRegister ShopNotification::Registration([] {
    eng::Register<ShopNotification>("ShopNotification").Field("_root", &ShopNotification::_root);
});

void ShopNotification::SetState()
{
    if (eng::SceneObject* root = _root.Get()) {
        root->SetActive(GameValues::HasNewShopItems());
    }
}

} // namespace sightrun
