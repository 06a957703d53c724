/*
 * Gathers the hub's signals into one list of base pointers, so that signals with different payload
 * types can be handled alike; `Reset` walks that list.
 */
#include "core/Hub.h"

#include <array>

namespace sightrun {

std::span<SignalBase* const> Hub::All()
{
    // Static because the returned span only points into this array. A signal left out of the list
    // would keep its subscribers through `Reset`.
    static const auto signals = std::to_array<SignalBase*>({
        &LevelLoaded,
        &LevelStarted,
        &LevelStartedAnalytic,
        &LevelFailed,
        &LevelComplete,
        &LevelFinish,
        &LevelCompleteScreenClosed,
        &SkinUnlocked,
        &AdAvailable,
        &AdStarted,
        &AdWatch,
        &LevelProgressChanged,
        &Continue,
        &Restart,
        &LoadNextLevel,
        &CoinsValueChanged,
        &AchievementUnlocked,
        &HookupCamera,
        &CharacterChanged,
        &GoBack,
        &ShopScrolled,
        &ShopClosed,
        &ShowRateUs,
        &DetectInterstitial,
        &HideRateUs,
        &TrackRateUs,
        &RewardedVideoLoaded,
        &ShowRewardedVideo,
        &TrackSocialEvent,
        &ShowGDPR,
        &GDPRUpdated,
        &ShowPopupGDPRWarning,
    });
    return signals;
}

void Hub::Reset()
{
    for (SignalBase* signal : All()) {
        signal->Clear();
    }
}

} // namespace sightrun
