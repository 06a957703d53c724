#include "ui/lobby/TapToPlay.h"

#include "engine/data/TypeRegistry.h"
#include "player/PlayerController.h"
#include "ui/UIManager.h"

namespace sightrun {

const eng::AutoRegister TapToPlay::Registration([] { eng::Register<TapToPlay>("TapToPlay"); });

void TapToPlay::OnPointerDown(const eng::PointerEventData& /*data*/)
{
    if (PlayerController::DisableControlling) {
        return;
    }
    UIManager::HideScreen(EScreenType::MainMenuScreen);
    UIManager::ShowScreen(EScreenType::InGameScreen);
}

} // namespace sightrun
