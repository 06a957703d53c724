#pragma once
// The ad-mediation SDK as the game sees it: start it with a key, settle the user's consent, and
// load and show rewarded videos of one ad unit. What the SDK has to tell arrives through the
// events below, always on the main thread and never from inside another thread's work.
//
//     network.Initialized().Subscribe([](const AdNetworkConfiguration& c) { ... });
//     network.SetSdkKey(key);
//     network.InitializeSdk();
//
// A backend may deliver an event from inside the call that caused it (a show that fails at once,
// a load that is already decided); callers must not rely on events arriving later.

#include "engine/core/Event.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

/// Whether the consent dialog applies to this user, as the SDK decides at initialisation.
enum class ConsentDialogState : std::int32_t { Unknown = 0, Applies = 1, DoesNotApply = 2 };

/// What the SDK reports once it has initialised.
struct AdNetworkConfiguration {
    eng::ConsentDialogState ConsentDialogState = eng::ConsentDialogState::Unknown;
};

/// The reward a rewarded video grants; the label and amount are the ad unit's own.
struct AdReward {
    std::string Label;
    int Amount = 0;
};

/// Error codes the stand-in networks report; a real SDK has codes of its own.
struct AdErrorCode {
    /// The network had no video to offer.
    static constexpr int NoFill = 204;
    /// A show was asked for while no video was ready, or before initialisation.
    static constexpr int NotReady = -24;
};

class AdNetwork {
public:
    AdNetwork() = default;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;
    virtual ~AdNetwork() = default;

    /// Hands the SDK its key before `InitializeSdk`. The key is a secret: no backend logs it.
    virtual void SetSdkKey(std::string_view sdkKey) = 0;
    /// Starts the SDK; `Initialized` is raised when it is ready. Later calls do nothing.
    virtual void InitializeSdk() = 0;
    /// True once `Initialized` has been raised.
    virtual bool IsInitialized() const = 0;
    /// Passes whether the user consents to data processing for ads.
    virtual void SetHasUserConsent(bool hasConsent) = 0;
    /// Mutes (true) or unmutes the videos' own sound.
    virtual void SetMuted(bool muted) = 0;

    /// Asks for a rewarded video of `adUnitId`; ends with `RewardedLoaded` or `RewardedLoadFailed`.
    /// A call while a video is loading or ready for that unit does nothing.
    virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
    /// True when a rewarded video of `adUnitId` is loaded and may be shown.
    virtual bool IsRewardedAdReady(std::string_view adUnitId) const = 0;
    /// Shows the ready video of `adUnitId` full screen (`RewardedDisplayed`), or reports
    /// `RewardedDisplayFailed` when there is none.
    virtual void ShowRewardedAd(std::string_view adUnitId) = 0;

    /// Opens the network's own debugging screen (its units, loads and outcomes) for testers.
    /// Callers open it only once the network has initialised.
    virtual void ShowMediationDebugger() = 0;

    /// The SDK has initialised; carries its consent-dialog state.
    Event<const AdNetworkConfiguration&>& Initialized() { return _initialized; }
    /// A rewarded video of the unit is ready.
    Event<const std::string&>& RewardedLoaded() { return _rewardedLoaded; }
    /// Loading failed with the SDK's error code; nothing is ready.
    Event<const std::string&, int>& RewardedLoadFailed() { return _rewardedLoadFailed; }
    /// Showing failed with the SDK's error code; no video is on screen.
    Event<const std::string&, int>& RewardedDisplayFailed() { return _rewardedDisplayFailed; }
    /// The video is on screen; the ready video is used up.
    Event<const std::string&>& RewardedDisplayed() { return _rewardedDisplayed; }
    /// The user followed the video's link.
    Event<const std::string&>& RewardedClicked() { return _rewardedClicked; }
    /// The user earned the reward (at most once per shown video).
    Event<const std::string&, const AdReward&>& RewardedReceived() { return _rewardedReceived; }
    /// The video was dismissed, watched to the end or not.
    Event<const std::string&>& RewardedHidden() { return _rewardedHidden; }

private:
    Event<const AdNetworkConfiguration&> _initialized;
    Event<const std::string&> _rewardedLoaded;
    Event<const std::string&, int> _rewardedLoadFailed;
    Event<const std::string&, int> _rewardedDisplayFailed;
    Event<const std::string&> _rewardedDisplayed;
    Event<const std::string&> _rewardedClicked;
    Event<const std::string&, const AdReward&> _rewardedReceived;
    Event<const std::string&> _rewardedHidden;
};

} // namespace eng
