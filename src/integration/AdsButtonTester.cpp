/*
 * Keeps a button's interactable state equal to whether a rewarded ad is loaded, by asking again on
 * every system update while the component is enabled.
 */
#include "integration/AdsButtonTester.h"

#include "core/UpdateManager.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "integration/AdsController.h"

namespace sightrun {

const eng::AutoRegister AdsButtonTester::Registration([] {
    eng::Register<AdsButtonTester>("AdsButtonTester").Field("_button", &AdsButtonTester::_button);
});

void AdsButtonTester::OnEnable()
{
    // Paired with `StopUpdate` in `OnDisable`; while disabled, the button keeps its last state.
    StartUpdate(*this);
}

void AdsButtonTester::OnDisable()
{
    StopUpdate(*this);
}

void AdsButtonTester::OnSystemUpdate(float /*deltaTime*/)
{
    if (eng::Button* button = _button.Get()) {
        button->Interactable = AdsController::IsRewardedLoaded();
    }
}

} // namespace sightrun
