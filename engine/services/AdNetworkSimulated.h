#pragma once
// The ad network of this build: no outside service, only its behaviour. It initialises and loads
// rewarded videos after short delays of real (unscaled) time, lets a configurable share of loads
// fail, and plays a video as a full-screen countdown that the user may close early (no reward)
// or watch to the end (reward). The overlay's state is exposed for a view to draw, and the last
// things that happened (loads, failures, outcomes of shown videos) are kept, a bounded list, for
// its debugging screen.
//
//     SimulatedAdNetwork network;
//     network.Attach(world); // advances once per frame, in the Update phase

#include "engine/core/Subscription.h"
#include "engine/services/AdNetwork.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

class World;

/// What a view of the simulated video draws.
struct AdOverlayState {
    /// A video is on screen.
    bool Showing = false;
    std::string AdUnitId;
    /// Seconds left until the video is over and the reward is granted.
    float RemainingSeconds = 0.0f;
    /// The close button may be used (closing before the end gives no reward).
    bool CloseAvailable = false;
    /// The reward of this video was granted.
    bool RewardGranted = false;
    /// The video plays without sound.
    bool Muted = false;
    /// The user had consented to data processing for ads when the video was shown, so it is a
    /// personalised one.
    bool Personalised = false;
};

/// One thing that happened in the simulated network, for its debugging screen.
struct AdNetworkHistoryEntry {
    enum class Kind { LoadStarted, Loaded, LoadFailed, Shown, ShowFailed, Clicked, Rewarded, ClosedEarly, Closed };
    Kind What = Kind::LoadStarted;
    std::string AdUnitId;
    /// The error code of a failed load or show; 0 otherwise.
    int ErrorCode = 0;
    /// A shown video was personalised (consent passed as true); false for every other kind.
    bool Personalised = false;
    /// Real seconds since the network was made, by its own clock.
    float AtSeconds = 0.0f;

    /// A short line for the screen, such as "load failed (204)" or "shown, personalised".
    std::string Describe() const;
};

/// What the debugging screen lists per ad unit.
struct AdUnitSummary {
    std::string AdUnitId;
    /// "idle", "loading" or "ready".
    std::string State;
    int Loads = 0;
    int Failures = 0;
};

class SimulatedAdNetwork final : public AdNetwork {
public:
    struct Settings {
        /// Real seconds from `InitializeSdk` to `Initialized`.
        float InitializeSeconds = 0.5f;
        /// Real seconds from `LoadRewardedAd` to its outcome.
        float LoadSeconds = 1.5f;
        /// Share of loads that fail, 0 to 1, drawn with the engine's random generator.
        float LoadFailureChance = 0.0f;
        /// Length of a video in real seconds.
        float VideoSeconds = 5.0f;
        /// Real seconds into a video after which it may be closed.
        float CloseAvailableAfterSeconds = 2.0f;
        /// Dismiss the video by itself once it is over (for runs that have no view to close it).
        bool CloseWhenFinished = true;
        /// What `Initialized` reports.
        eng::ConsentDialogState ConsentDialogState = eng::ConsentDialogState::Applies;
        /// The reward each video grants.
        AdReward Reward{"reward", 1};
    };

    SimulatedAdNetwork() : SimulatedAdNetwork(Settings{}) {}
    explicit SimulatedAdNetwork(Settings settings);
    /// Detaches from the frame loop.
    ~SimulatedAdNetwork() override;

    /// Advances the network by the unscaled time of each frame of `world`, until this network
    /// or the world is gone. A second call moves it to the new world.
    void Attach(World& world);
    /// Moves every delay and the video on by `unscaledSeconds`, raising what falls due.
    void Advance(float unscaledSeconds);

    /// Changes the settings; loads and videos already running keep their timing.
    void SetSettings(const Settings& settings) { _settings = settings; }
    const Settings& GetSettings() const { return _settings; }

    /// The video on screen, if any.
    const AdOverlayState& Overlay() const { return _overlay; }
    /// The user closes the video; false (nothing happens) when no video shows or closing is not
    /// available yet.
    bool Close();
    /// The user follows the video's "learn more" link; nothing when no video shows.
    void ClickLearnMore();

    /// The most recent happenings, oldest first; at most `HistoryLength` of them.
    const std::deque<AdNetworkHistoryEntry>& History() const { return _history; }
    static constexpr std::size_t HistoryLength = 40;
    /// Every ad unit asked for so far, by id.
    std::vector<AdUnitSummary> Units() const;
    /// True from `ShowMediationDebugger` until `CloseMediationDebugger`.
    bool IsMediationDebuggerOpen() const { return _debuggerOpen; }
    void CloseMediationDebugger() { _debuggerOpen = false; }

    /// The last consent passed, false before any.
    bool HasUserConsent() const { return _hasUserConsent; }
    bool IsMuted() const { return _muted; }
    /// True once a key was handed over (the key itself is not kept readable).
    bool HasSdkKey() const { return _hasSdkKey; }

    void SetSdkKey(std::string_view sdkKey) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return _initState == InitState::Initialized; }
    void SetHasUserConsent(bool hasConsent) override { _hasUserConsent = hasConsent; }
    void SetMuted(bool muted) override;
    void LoadRewardedAd(std::string_view adUnitId) override;
    bool IsRewardedAdReady(std::string_view adUnitId) const override;
    void ShowRewardedAd(std::string_view adUnitId) override;
    /// Opens the debugging screen (a view draws it while `IsMediationDebuggerOpen`).
    void ShowMediationDebugger() override { _debuggerOpen = true; }

private:
    enum class InitState { NotStarted, Initializing, Initialized };
    enum class LoadState { Idle, Loading, Ready };
    struct Unit {
        LoadState State = LoadState::Idle;
        float Remaining = 0.0f;
        int Loads = 0;
        int Failures = 0;
    };

    void AdvanceVideo(float unscaledSeconds);
    void Record(AdNetworkHistoryEntry::Kind what, const std::string& adUnitId, int errorCode = 0);

    Settings _settings;
    InitState _initState = InitState::NotStarted;
    float _initRemaining = 0.0f;
    std::map<std::string, Unit, std::less<>> _units;
    AdOverlayState _overlay;
    float _videoElapsed = 0.0f;
    bool _hasUserConsent = false;
    bool _muted = false;
    bool _hasSdkKey = false;
    bool _debuggerOpen = false;
    std::deque<AdNetworkHistoryEntry> _history;
    float _clock = 0.0f;
    Subscription _tick; ///< the attached world's Update phase; ends with this network (no component)
};

} // namespace eng
