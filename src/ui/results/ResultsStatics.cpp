/*
 * Returns the outcome screens' shared static state to empty, so both rewarded-video queries then
 * answer false.
 */
#include "ui/results/ResultsStatics.h"

#include "ui/results/VisualEffectUI.h"
#include "ui/results/WinLoseScreen.h"

namespace sightrun {

void ResultsStatics::Reset()
{
    IsRewardedLoaded = nullptr;
    IsRewardedPlaying = nullptr;
    VisualEffectUI::ResetStatics();
    WinLoseScreen::ResetStatics();
}

} // namespace sightrun
