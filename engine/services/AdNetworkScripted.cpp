/*
 * Plays back queued outcomes as ad network events and lets a test raise the others by hand. A load
 * moves from `_loading` to `_ready`, and a displayed video uses the ready one up. Scripted results
 * fire inside the call that consumes them, so listeners run before that call returns.
 */
#include "engine/services/AdNetworkScripted.h"

#include "engine/core/Time.h"

namespace eng {

void ScriptedAdNetwork::ScriptLoads(std::initializer_list<LoadResult> results)
{
    _loadScript.insert(_loadScript.end(), results.begin(), results.end());
}

void ScriptedAdNetwork::ScriptShows(std::initializer_list<ShowResult> results)
{
    _showScript.insert(_showScript.end(), results.begin(), results.end());
}

void ScriptedAdNetwork::CompleteInitialization(ConsentDialogState state)
{
    _initialized = true;
    Initialized().Fire(AdNetworkConfiguration{state});
}

void ScriptedAdNetwork::LoadRewardedAd(std::string_view adUnitId)
{
    // Stored even when the load is ignored: with "a" pending, a load of "b" makes `FinishLoad`
    // report "b".
    _adUnitId = adUnitId;
    if (_loading || _ready) {
        // An ignored load takes no scripted result; that stays queued for the next load that
        // starts.
        ++_calls.IgnoredLoads;
        return;
    }
    _calls.LoadTimes.push_back(Time::TimeSinceStart());
    _loading = true;
    if (!_loadScript.empty()) {
        const LoadResult result = _loadScript.front();
        // Removed before the event fires, because a listener that loads again must get the
        // following result.
        _loadScript.pop_front();
        FinishLoad(result == LoadResult::Loaded);
    }
}

void ScriptedAdNetwork::FinishLoad(bool loaded, int errorCode)
{
    if (!_loading) {
        return;
    }
    // Both flags are settled before firing, so a listener can query readiness or, after a failure,
    // start a new load.
    _loading = false;
    _ready = loaded;
    if (loaded) {
        RewardedLoaded().Fire(_adUnitId);
    } else {
        RewardedLoadFailed().Fire(_adUnitId, errorCode);
    }
}

bool ScriptedAdNetwork::IsRewardedAdReady(std::string_view adUnitId) const
{
    return _initialized && _ready && adUnitId == _adUnitId;
}

void ScriptedAdNetwork::ShowRewardedAd(std::string_view adUnitId)
{
    _adUnitId = adUnitId;
    ++_calls.Show;
    bool displayed = _initialized && _ready;
    // A scripted result overrides the real state, even before initialization.
    if (!_showScript.empty()) {
        displayed = _showScript.front() == ShowResult::Displayed;
        _showScript.pop_front();
    }
    Raise(displayed ? ShowStep::Displayed : ShowStep::DisplayFailed);
}

void ScriptedAdNetwork::Display()
{
    Raise(ShowStep::Displayed);
}

void ScriptedAdNetwork::FailDisplay(int errorCode)
{
    RewardedDisplayFailed().Fire(_adUnitId, errorCode);
}

void ScriptedAdNetwork::Click()
{
    Raise(ShowStep::Clicked);
}

void ScriptedAdNetwork::Reward(const AdReward& reward)
{
    RewardedReceived().Fire(_adUnitId, reward);
}

void ScriptedAdNetwork::Hide()
{
    Raise(ShowStep::Hidden);
}

void ScriptedAdNetwork::Raise(ShowStep step)
{
    switch (step) {
    case ShowStep::Displayed:
        // Cleared first, so a listener can already start the next load. A failed display leaves
        // `_ready` as it was.
        _ready = false;
        RewardedDisplayed().Fire(_adUnitId);
        break;
    case ShowStep::DisplayFailed: RewardedDisplayFailed().Fire(_adUnitId, AdErrorCode::NotReady); break;
    case ShowStep::Clicked: RewardedClicked().Fire(_adUnitId); break;
    case ShowStep::Rewarded: RewardedReceived().Fire(_adUnitId, AdReward{"reward", 1}); break;
    case ShowStep::Hidden: RewardedHidden().Fire(_adUnitId); break;
    }
}

} // namespace eng
