#pragma once
// The catalogue of game-wide signals. Subsystems announce and react through these instead of
// holding references to each other. The signals live for the whole program; subscriptions end
// with their handle, their owner component, or its disable (see `Signal`).
//
// One level, in the order its signals fire. The runner (`PlayerController`) fires the signals
// of its states while it enters the state: before `StateChanged` announces it, so while they
// are delivered the runner still reports the state it left.
// 1. `LoadNextLevel`: the game flow unloads the level scene and loads the next one.
// 2. `LevelLoaded` (the game flow, at the end of the frame in which the scene has loaded): the
//    runner resets to the new road and enters `Start`, firing `LevelStarted` inside this
//    delivery (unless it stood in `Start` already). `Restart` also enters `Start`, with no load.
// 3. `LevelStartedAnalytic`: the runner enters `Launch` at the first touch.
// 4. `LevelFailed`: the runner enters `Fail`, the knock-out's duration after `Destroy`; then
//    `Continue` or `Restart`.
// 5. `LevelFinish`: the runner enters `Finish` at the finish point. It comes before the
//    `StateChanged` on which the game flow pays the level's coins and raises
//    `GameValues::CurrentLevel`, so its listeners still see the finished level's number.
// 6. `LevelComplete`: the runner enters `Complete` once the suitcase at the attraction point has
//    opened; time runs at normal speed again.
// 7. `LevelCompleteScreenClosed`, then at once `LoadNextLevel`: the level complete screen, after
//    its closing fade. (The debug panel and the bot may fire `LoadNextLevel` at any moment; the
//    level reset then ends what was still running of the old level.)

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
    /// The runner entered `Complete` (step 6 above).
    static inline Signal<> LevelComplete{"LevelComplete"};
    /// The runner entered `Finish`, before the level is paid (step 5 above).
    static inline Signal<> LevelFinish{"LevelFinish"};
    /// The level complete screen has faded out; `LoadNextLevel` follows at once (step 7 above).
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
    /// Unload the level scene and load the one of `GameValues::CurrentLevel` (step 1 above).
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
