#pragma once
// The catalogue of game-wide signals. Subsystems announce and react through these instead of
// holding references to each other. The signals live for the whole program; subscriptions end
// when disposed or when their owner component is destroyed.

#include "core/AdWatchedData.h"
#include "core/Signal.h"

#include <functional>
#include <span>
#include <string>

namespace eng {
class Camera;
}

namespace sightrun {

class AchievementData;
class CharacterData;

class Hub {
public:
    Hub() = delete;

    /// The player's 0-based level number, once a level scene has loaded.
    static inline Signal<int> LevelLoaded{"LevelLoaded"};
    static inline Signal<> LevelStarted{"LevelStarted"};
    /// The first touch of a run.
    static inline Signal<> LevelStartedAnalytic{"LevelStartedAnalytic"};
    /// The runner's progress along the road when it failed, 0 to 1.
    static inline Signal<float> LevelFailed{"LevelFailed"};
    static inline Signal<> LevelComplete{"LevelComplete"};
    static inline Signal<> LevelFinish{"LevelFinish"};
    static inline Signal<> LevelCompleteScreenClosed{"LevelCompleteScreenClosed"};
    /// May be null when the unlocked id is not in the catalogue.
    static inline Signal<const CharacterData*> SkinUnlocked{"SkinUnlocked"};
    static inline Signal<AdWatchedData> AdAvailable{"AdAvailable"};
    static inline Signal<AdWatchedData> AdStarted{"AdStarted"};
    static inline Signal<AdWatchedData> AdWatch{"AdWatch"};
    /// Progress 0 to 1, in each frame in which it changed.
    static inline Signal<float> LevelProgressChanged{"LevelProgressChanged"};
    static inline Signal<> Continue{"Continue"};
    static inline Signal<> Restart{"Restart"};
    static inline Signal<> LoadNextLevel{"LoadNextLevel"};
    /// The new coin balance.
    static inline Signal<int> CoinsValueChanged{"CoinsValueChanged"};
    static inline Signal<const AchievementData*> AchievementUnlocked{"AchievementUnlocked"};
    static inline Signal<eng::Camera*> HookupCamera{"HookupCamera"};
    /// The newly selected character.
    static inline Signal<const CharacterData*> CharacterChanged{"CharacterChanged"};
    static inline Signal<> GoBack{"GoBack"};
    static inline Signal<> ShopScrolled{"ShopScrolled"};
    static inline Signal<> ShopClosed{"ShopClosed"};
    /// The reason: "first_shown", "periodic", "by_user" or "debug".
    static inline Signal<std::string> ShowRateUs{"ShowRateUs"};
    static inline Signal<> DetectInterstitial{"DetectInterstitial"};
    static inline Signal<> HideRateUs{"HideRateUs"};
    /// The reason and the stars given, 1 to 5.
    static inline Signal<std::string, int> TrackRateUs{"TrackRateUs"};
    static inline Signal<> RewardedVideoLoaded{"RewardedVideoLoaded"};
    /// The action to run when the reward is granted, and the placement.
    static inline Signal<std::function<void()>, std::string> ShowRewardedVideo{"ShowRewardedVideo"};
    /// An app-event name for the social network's SDK.
    static inline Signal<std::string> TrackSocialEvent{"TrackSocialEvent"};
    static inline Signal<> ShowGDPR{"ShowGDPR"};
    static inline Signal<> GDPRUpdated{"GDPRUpdated"};
    static inline Signal<> ShowPopupGDPRWarning{"ShowPopupGDPRWarning"};

    /// Every signal above, in catalogue order.
    static std::span<SignalBase* const> All();

    /// Ends every subscription of every signal (tests).
    static void Reset();
};

} // namespace sightrun
