#pragma once
// The lobby: shown whenever a level is ready to start. It holds the tap-to-play area and the
// settings menu, and opens the shop and the achievements through the screen manager.

#include "engine/core/Object.h"
#include "ui/BaseScreen.h"

namespace eng {
class AutoRegister;
class Button;
} // namespace eng

namespace sightrun {

class LobbyScreen : public BaseScreen {
public:
    /// Shows the shop screen; logs and shows nothing while the game has no shop screen.
    void OpenShop();
    /// Shows the achievements screen; logs and shows nothing while the game has none.
    void OpenAchievements();

    static const eng::AutoRegister Registration;

protected:
    /// Binds the two buttons' clicks to `OpenShop` and `OpenAchievements`.
    void Awake() override;

private:
    eng::Ref<eng::Button> _storeButton;
    eng::Ref<eng::Button> _achievementButton;
};

} // namespace sightrun
