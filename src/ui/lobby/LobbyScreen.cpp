/*
 * Connects the lobby's two buttons to the screen manager. Awake binds each click to its opener,
 * and the opener asks UIManager for the screen by type.
 */
#include "ui/lobby/LobbyScreen.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "ui/UIManager.h"
#include "utility/SceneExt.h"

namespace sightrun {

const eng::AutoRegister LobbyScreen::Registration([] {
    eng::Register<LobbyScreen>("LobbyScreen")
        .Base<BaseScreen>()
        .Field("_storeButton", &LobbyScreen::_storeButton)
        .Field("_achievementButton", &LobbyScreen::_achievementButton);
});

void LobbyScreen::Awake()
{
    // Each button is bound on its own: a missing one costs a warning, and the other still works.
    if (eng::Button* store = _storeButton.Get()) {
        store->OnClick.Subscribe(*this, [this] { OpenShop(); });
    } else {
        eng::Log::Warning("{}_storeButton not assigned", SceneExt::ComponentName(*this));
    }
    if (eng::Button* achievements = _achievementButton.Get()) {
        achievements->OnClick.Subscribe(*this, [this] { OpenAchievements(); });
    } else {
        eng::Log::Warning("{}_achievementButton not assigned", SceneExt::ComponentName(*this));
    }
}

// A null result means that no screen was shown; it is logged as information and not as an error,
// because a game without a shop is an allowed set-up.
void LobbyScreen::OpenShop()
{
    if (UIManager::ShowScreen(EScreenType::ShopScreen) == nullptr) {
        eng::Log::Info("{}no shop screen to show", SceneExt::ComponentName(*this));
    }
}

void LobbyScreen::OpenAchievements()
{
    if (UIManager::ShowScreen(EScreenType::AchievementScreen) == nullptr) {
        eng::Log::Info("{}no achievements screen to show", SceneExt::ComponentName(*this));
    }
}

} // namespace sightrun
