#pragma once
// An ad network for tests: every outcome is scripted or raised by hand, every call is recorded.
//
//     ScriptedAdNetwork network;
//     network.ScriptLoads({LoadResult::Failed, LoadResult::Loaded}); // the next two loads
//     network.ScriptShows({ShowResult::DisplayFailed});              // the next show
//
// A load without a scripted result stays pending until `FinishLoad`; a show without one displays
// the ready video (or fails when none is ready). What a displayed video reports next is raised by
// hand (`Click`, `Reward`, `Hide`, or `Raise`), as a real network reports it later, never from
// inside the show.
// `InitializeSdk` only records the call; `CompleteInitialization` raises `Initialized`. It serves
// one ad unit: the last one named.

#include "engine/services/AdNetwork.h"

#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class ScriptedAdNetwork final : public AdNetwork {
public:
    enum class LoadResult { Loaded, Failed };
    enum class ShowResult { Displayed, DisplayFailed };
    enum class ShowStep { Displayed, DisplayFailed, Clicked, Rewarded, Hidden };

    /// Outcomes of the next loads, one per load that starts, in order.
    void ScriptLoads(std::initializer_list<LoadResult> results);
    /// Outcomes of the next shows, one per show, raised at once (`Displayed` uses up the ready
    /// video, whether or not one was ready).
    void ScriptShows(std::initializer_list<ShowResult> results);

    /// Raises `Initialized` with `state`; loads and shows work from then on.
    void CompleteInitialization(ConsentDialogState state);
    /// Ends the pending load: ready and `RewardedLoaded`, or `RewardedLoadFailed` with `errorCode`.
    /// Nothing when no load is pending.
    void FinishLoad(bool loaded, int errorCode = AdErrorCode::NoFill);
    /// Raise what a showing video reports, for the last ad unit named.
    void Display();
    void FailDisplay(int errorCode = AdErrorCode::NotReady);
    void Click();
    void Reward(const AdReward& reward = {"reward", 1});
    void Hide();
    /// Raises one report by its name.
    void Raise(ShowStep step);

    /// What the callers did.
    struct Calls {
        /// The last key handed over.
        std::string SdkKey;
        int Initialize = 0;
        /// The scaled game time at which each load started.
        std::vector<float> LoadTimes;
        /// Loads asked for while one was loading or ready, which did nothing.
        int IgnoredLoads = 0;
        int Show = 0;
        std::optional<bool> UserConsent;
        std::optional<bool> Muted;
        /// Times the network's debugging screen was asked for.
        int MediationDebugger = 0;
    };
    const Calls& Recorded() const { return _calls; }
    bool IsLoadPending() const { return _loading; }

    void SetSdkKey(std::string_view sdkKey) override { _calls.SdkKey = sdkKey; }
    void InitializeSdk() override { ++_calls.Initialize; }
    bool IsInitialized() const override { return _initialized; }
    void SetHasUserConsent(bool hasConsent) override { _calls.UserConsent = hasConsent; }
    void SetMuted(bool muted) override { _calls.Muted = muted; }
    void LoadRewardedAd(std::string_view adUnitId) override;
    bool IsRewardedAdReady(std::string_view adUnitId) const override;
    void ShowRewardedAd(std::string_view adUnitId) override;
    void ShowMediationDebugger() override { ++_calls.MediationDebugger; }

private:
    std::deque<LoadResult> _loadScript;
    std::deque<ShowResult> _showScript;
    std::string _adUnitId;
    bool _initialized = false;
    bool _loading = false;
    bool _ready = false;
    Calls _calls;
};

} // namespace eng
