#pragma once
// The single driver of the ad network. It starts the network, settles the player's consent with
// it, keeps one rewarded video loaded (retrying with a doubling delay after failures), plays a
// video whenever `Hub.ShowRewardedVideo` asks for one, keeps the game silent while it plays, runs
// the requester's action when the network grants the reward, and reports every availability
// check, start and end of a video through `Hub.AdAvailable`, `Hub.AdStarted` and `Hub.AdWatch`.
//
// Consent: where the network says the consent dialog applies and the player has never answered
// it, both consent flags of the record are set (the notice has only a continue button) and the
// consent screen opens, but the answer counts only once the player continues: until then the
// network is told "no consent" (non-personalised videos) and `ConsentSettled` is false. On later
// starts, and where the dialog does not apply, the stored answer is passed to the network at its
// initialisation, since the network keeps nothing between runs.
//
// It sits on an object of the main scene and lives for the whole run. The network itself is
// given by the program (`UseNetwork`) before the main scene starts; without one, no video is
// ever available.

#include "core/AdWatchedData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class AdNetwork;
struct AdNetworkConfiguration;
class AutoRegister;
} // namespace eng

namespace sightrun {

class AdsController final : public eng::Component {
public:
    // Result words of the ad records, and the placement before the first request.
    static constexpr std::string_view ResultSuccess = "success";
    static constexpr std::string_view ResultNotAvailable = "not_available";
    static constexpr std::string_view ResultStart = "start";
    static constexpr std::string_view ResultWatched = "watched";
    static constexpr std::string_view ResultClicked = "clicked";
    static constexpr std::string_view ResultCanceled = "canceled";
    static constexpr std::string_view DefaultPlacement = "default";

    // The placements the game's screens name when they ask for a video.
    static constexpr std::string_view PlacementRewardGems = "reward_gems";
    static constexpr std::string_view PlacementRevive = "revive";
    static constexpr std::string_view PlacementUnlockCharacter = "unlock_character";
    static constexpr std::string_view PlacementGiftAds = "gift_ads";

    /// The rewarded ad unit id of this build (empty when the build was given none).
    static const std::string_view RewardedAdId;

    /// Retry delays double with each failure in a row (2, 4, 8 ... s) up to 2^this seconds.
    static constexpr int MaxRetryExponent = 6;
    /// Seconds of game time before the load that follows `failures` failures in a row (>= 1).
    static float RetryDelaySeconds(int failures);

    /// The network every controller drives; shared so that it outlives the scenes that use it.
    static void UseNetwork(std::shared_ptr<eng::AdNetwork> network);
    static eng::AdNetwork* Network() { return _network.get(); }
    /// Whether the device reports any internet reachability; empty reads as none ("0").
    static inline std::function<bool()> NetworkReachable;

    /// The network has initialised and holds a ready rewarded video of `RewardedAdId`.
    static bool IsRewardedLoaded();
    /// True from the moment a video is shown until it is dismissed or fails.
    static bool IsRewardedPlaying() { return _isRewardedPlaying; }
    static void SetIsRewardedPlaying(bool playing) { _isRewardedPlaying = playing; }

    /// The reward action of the video being shown: subscribe to add a listener, dispose the
    /// subscription to remove it. `ShowRewarded` replaces all of them.
    eng::Event<>& OnRewardedSuccessful() { return *_onRewardedSuccessful; }

    /// Plays a rewarded video for `placement`, running `onSuccessful` when the reward is granted;
    /// reports "not_available" and keeps nothing when no video is ready.
    void ShowRewarded(std::function<void()> onSuccessful, std::string_view placement);
    /// Asks the network for a rewarded video of `RewardedAdId`.
    void LoadRewardedAd();
    /// True once the player's consent answer for this run is known: answered on the consent
    /// screen (now or in an earlier run), or the network said the dialog does not apply. Anything
    /// that needs consent (analytics sending above all) acts only while this is true, and then
    /// only as `GameValues::AdsAllowed` / `GameValues::AnalyticsAllowed` say; before it, nothing
    /// may be sent on an assumed "yes". Stays false where the network never initialises or never
    /// determines the dialog's state and the player has not answered before.
    static bool ConsentSettled() { return _consentSettled; }
    /// Unscaled seconds from the start for which a network that has not initialised yet may still
    /// ask for the consent notice.
    static constexpr float ConsentWaitSeconds = 5.0f;
    /// True while the consent notice may still open for this start: there is a network, it has not
    /// initialised yet, the player has never answered, and the wait is not over. The lobby starts
    /// no run meanwhile, so the notice comes before the first run.
    static bool ConsentMayStillBeAsked();

    /// Fires `Hub.ShowPopupGDPRWarning` when ads or analytics are not allowed.
    void CheckConsents();
    /// The consent screen was continued: passes the ads consent to the network, records it shown
    /// and settles the consent.
    void OnGDPRUpdated();

    /// Writes `message` to the log when a controller's debug switch is on.
    static void Log(std::string_view message);
    /// Formats and writes a warning when a controller's debug switch is on.
    template <typename... Args>
    static void LogWarningFormat(fmt::format_string<Args...> message, Args&&... args)
    {
        if (_debugEnabled) {
            eng::Log::Warning("{}{}", LogName(), fmt::format(message, std::forward<Args>(args)...));
        }
    }

    /// The placement of the current or last request ("default" before the first).
    const std::string& VideoAdPlacement() const { return _videoAdPlacement; }
    /// Load failures in a row since the last successful load.
    int VideoRewardedRetryAttempt() const { return _videoRewardedRetryAttempt; }

    /// Forgets the network, the reachability source and the static flags (tests).
    static void ResetStatics();

    static const eng::AutoRegister Registration;

    /// The SDK key handed to the network; the build's key unless changed. Not a content field,
    /// so that no key is ever written into content files.
    std::string SdkKey;

    /// Fills `SdkKey` with the build's key; no other work (the hooks do it).
    AdsController();

protected:
    void Awake() override;
    void Start() override;

private:
    /// The prefix of the controller's log lines: the name of the controller whose debug switch is
    /// in force, or the class alone once it is gone.
    static std::string LogName();

    void OnSdkInitialized(const eng::AdNetworkConfiguration& configuration);
    /// Tells the network the consent it may act on: the stored ads consent once settled, else none.
    static void PassConsent(eng::AdNetwork& network);
    void SetUpRewarded(eng::AdNetwork& network);
    void OnRewardedLoaded();
    void OnRewardedLoadFailed(int errorCode);
    void OnRewardedDisplayed();
    void OnRewardedDisplayFailed(int errorCode);
    void OnRewardedClicked();
    void OnRewardedReceived();
    void OnRewardedHidden();
    eng::Routine RetryLoad(float delaySeconds);
    /// An ad record of this controller's format for `placement` and `result`, with the
    /// reachability read now.
    static AdWatchedData MakeRecord(std::string_view placement, std::string_view result);

    static inline std::shared_ptr<eng::AdNetwork> _network;
    static inline bool _isRewardedPlaying = false;
    static inline bool _debugEnabled = false;
    static inline bool _consentSettled = false;
    static inline eng::Ref<AdsController> _debugSource;

    /// Switches the controller's debug log lines on (content).
    bool _enableDebug = false;
    std::unique_ptr<eng::Event<>> _onRewardedSuccessful;
    /// The requester's action on the current video's reward event. Kept by hand rather than bound
    /// to the controller: each `ShowRewarded` replaces it while the controller lives (the event
    /// it was made on is replaced with it).
    eng::Subscription _rewardAction;
    std::string _videoAdPlacement{DefaultPlacement};
    bool _isRewardedClicked = false;
    bool _isRewardedWatched = false;
    int _videoRewardedRetryAttempt = 0;
    eng::RoutineHandle _retry;
};

} // namespace sightrun
