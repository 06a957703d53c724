#pragma once
// What the level outcome screens ask of the ads controller without holding it, and the one reset
// of the static faces of this folder.

#include <functional>

namespace sightrun {

class ResultsStatics {
public:
    ResultsStatics() = delete;

    /// Whether a rewarded video is ready to play now (the ads controller's `IsRewardedLoaded`).
    /// Empty: no video is ever offered.
    static inline std::function<bool()> IsRewardedLoaded;

    /// `IsRewardedLoaded()` when the hook is set, else false.
    static bool RewardedLoaded() { return IsRewardedLoaded && IsRewardedLoaded(); }

    /// Whether a rewarded video is on screen now (the ads controller's `IsRewardedPlaying`).
    /// Empty: none ever is.
    static inline std::function<bool()> IsRewardedPlaying;

    /// `IsRewardedPlaying()` when the hook is set, else false.
    static bool RewardedPlaying() { return IsRewardedPlaying && IsRewardedPlaying(); }

    /// Empties the hooks and clears the statics of `VisualEffectUI` and `WinLoseScreen` (tests
    /// call it before each case).
    static void Reset();
};

} // namespace sightrun
