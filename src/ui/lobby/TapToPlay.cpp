#include "ui/lobby/TapToPlay.h"

#include "engine/data/TypeRegistry.h"
#include "integration/AdsController.h"
#include "player/PlayerController.h"
#include "ui/UIManager.h"

namespace sightrun {

const eng::AutoRegister TapToPlay::Registration([] { eng::Register<TapToPlay>("TapToPlay"); });

void TapToPlay::OnPointerDown(const eng::PointerEventData& /*data*/)
{
    // A first start's consent notice comes before the first run.
    if (PlayerController::DisableControlling || AdsController::ConsentMayStillBeAsked()) {
        return;
    }
    UIManager::HideScreen(EScreenType::MainMenuScreen);
    UIManager::ShowScreen(EScreenType::InGameScreen);
}

} // namespace sightrun
