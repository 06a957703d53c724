/*
 * Simulates initialization, loading and playback as countdowns that move only when `Advance` is
 * called, by hand or through `Attach`. Each ad unit goes from idle to loading to ready, and back
 * to idle when its load fails or its video is shown. A single overlay state holds the current
 * video, so one plays at a time. State is changed and recorded before the matching event fires,
 * because listeners may call straight back into the network.
 */
#include "engine/services/AdNetworkSimulated.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace eng {

std::string AdNetworkHistoryEntry::Describe() const
{
    switch (What) {
    case Kind::LoadStarted: return "load started";
    case Kind::Loaded: return "loaded";
    case Kind::LoadFailed: return fmt::format("load failed ({})", ErrorCode);
    case Kind::Shown: return Personalised ? "shown, personalised" : "shown, not personalised";
    case Kind::ShowFailed: return fmt::format("show failed ({})", ErrorCode);
    case Kind::Clicked: return "clicked";
    case Kind::Rewarded: return "rewarded";
    case Kind::ClosedEarly: return "closed early";
    case Kind::Closed: return "closed";
    }
    return "?";
}

SimulatedAdNetwork::SimulatedAdNetwork(Settings settings) : _settings(std::move(settings)) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::Attach(World& world)
{
    // Assigning replaces an earlier subscription. The handler captures `this`; `_tick` is the last
    // member and so is destroyed first, before the state that `Advance` uses.
    _tick = world.Phase(FramePhase::Update).Subscribe([this] { Advance(Time::UnscaledDeltaTime()); });
}

void SimulatedAdNetwork::SetSdkKey(std::string_view sdkKey)
{
    // A stand-in needs no key; it only notes that one was given, so that nothing can echo it.
    _hasSdkKey = !sdkKey.empty();
}

void SimulatedAdNetwork::InitializeSdk()
{
    // A repeated call neither restarts the delay nor raises `Initialized` again.
    if (_initState != InitState::NotStarted) {
        return;
    }
    _initState = InitState::Initializing;
    _initRemaining = _settings.InitializeSeconds;
}

void SimulatedAdNetwork::SetMuted(bool muted)
{
    _muted = muted;
    // Kept twice: the overlay copy changes a running video at once, while `_muted` outlives the
    // overlay resets in `ShowRewardedAd` and `Close`.
    _overlay.Muted = muted;
}

void SimulatedAdNetwork::LoadRewardedAd(std::string_view adUnitId)
{
    const std::string id(adUnitId);
    // Too early a load fails inside this call, unlike later ones, whose outcome comes from
    // `Advance`. It returns before the unit table is touched, so the unit is not listed by
    // `Units`.
    if (!IsInitialized()) {
        Record(AdNetworkHistoryEntry::Kind::LoadFailed, id, AdErrorCode::NotReady);
        RewardedLoadFailed().Fire(id, AdErrorCode::NotReady);
        return;
    }
    // Creates the unit on its first request. A request while it is loading or ready is dropped
    // without an event.
    Unit& unit = _units[id];
    if (unit.State != LoadState::Idle) {
        return;
    }
    unit.State = LoadState::Loading;
    unit.Remaining = _settings.LoadSeconds;
    ++unit.Loads;
    Record(AdNetworkHistoryEntry::Kind::LoadStarted, id);
}

bool SimulatedAdNetwork::IsRewardedAdReady(std::string_view adUnitId) const
{
    const auto found = _units.find(adUnitId);
    return IsInitialized() && found != _units.end() && found->second.State == LoadState::Ready;
}

void SimulatedAdNetwork::ShowRewardedAd(std::string_view adUnitId)
{
    const std::string id(adUnitId);
    const auto found = _units.find(id);
    // A refused show leaves the unit's state alone, so a video that was ready stays ready while
    // another one plays.
    if (_overlay.Showing || !IsInitialized() || found == _units.end() || found->second.State != LoadState::Ready) {
        Record(AdNetworkHistoryEntry::Kind::ShowFailed, id, AdErrorCode::NotReady);
        RewardedDisplayFailed().Fire(id, AdErrorCode::NotReady);
        return;
    }
    // Idle from the start of playback, so the next video can load while this one plays.
    found->second.State = LoadState::Idle;
    _videoElapsed = 0.0f;
    _overlay = AdOverlayState{};
    _overlay.Showing = true;
    _overlay.AdUnitId = id;
    _overlay.RemainingSeconds = _settings.VideoSeconds;
    _overlay.CloseAvailable = _settings.CloseAvailableAfterSeconds <= 0.0f;
    _overlay.Muted = _muted;
    // Copied at this moment; a later consent change affects only the next video. `Record` reads
    // this field, so it must be set before the entry is made.
    _overlay.Personalised = _hasUserConsent;
    Record(AdNetworkHistoryEntry::Kind::Shown, id);
    RewardedDisplayed().Fire(id);
}

bool SimulatedAdNetwork::Close()
{
    if (!_overlay.Showing || !_overlay.CloseAvailable) {
        return false;
    }
    // The id and the outcome are taken before the reset wipes them. With the overlay already
    // cleared, a listener of `RewardedHidden` can show another video.
    const std::string id = _overlay.AdUnitId;
    const bool early = !_overlay.RewardGranted;
    _overlay = AdOverlayState{};
    _overlay.Muted = _muted;
    Record(early ? AdNetworkHistoryEntry::Kind::ClosedEarly : AdNetworkHistoryEntry::Kind::Closed, id);
    RewardedHidden().Fire(id);
    return true;
}

void SimulatedAdNetwork::ClickLearnMore()
{
    if (_overlay.Showing) {
        Record(AdNetworkHistoryEntry::Kind::Clicked, _overlay.AdUnitId);
        RewardedClicked().Fire(_overlay.AdUnitId);
    }
}

void SimulatedAdNetwork::Advance(float unscaledSeconds)
{
    _clock += unscaledSeconds;
    // Runs before the loads, so a load requested by an `Initialized` listener already uses up this
    // step: 1.5 seconds with a step of 0.1 leaves 1.4.
    if (_initState == InitState::Initializing) {
        _initRemaining -= unscaledSeconds;
        if (_initRemaining <= 0.0f) {
            _initState = InitState::Initialized;
            Initialized().Fire(AdNetworkConfiguration{_settings.ConsentDialogState});
        }
    }

    // Outcomes are decided first and raised afterwards: a listener may ask for the next load,
    // which changes the unit table.
    std::vector<std::pair<std::string, bool>> outcomes;
    for (auto& [id, unit] : _units) {
        if (unit.State != LoadState::Loading) {
            continue;
        }
        unit.Remaining -= unscaledSeconds;
        if (unit.Remaining > 0.0f) {
            continue;
        }
        const float chance = _settings.LoadFailureChance;
        // A chance of 0 never fails and draws no random number. With 0.25, a draw of 0.2 fails and
        // 0.3 loads.
        const bool failed = chance > 0.0f && Random::Value() <= chance;
        unit.State = failed ? LoadState::Idle : LoadState::Ready;
        unit.Failures += failed ? 1 : 0;
        outcomes.emplace_back(id, !failed);
    }
    for (const auto& [id, loaded] : outcomes) {
        if (loaded) {
            Record(AdNetworkHistoryEntry::Kind::Loaded, id);
            RewardedLoaded().Fire(id);
        } else {
            Record(AdNetworkHistoryEntry::Kind::LoadFailed, id, AdErrorCode::NoFill);
            RewardedLoadFailed().Fire(id, AdErrorCode::NoFill);
        }
    }

    // Comes last, so a video shown by a `RewardedLoaded` listener also advances by this step.
    AdvanceVideo(unscaledSeconds);
}

void SimulatedAdNetwork::AdvanceVideo(float unscaledSeconds)
{
    if (!_overlay.Showing) {
        return;
    }
    _videoElapsed += unscaledSeconds;
    _overlay.RemainingSeconds = std::max(0.0f, _settings.VideoSeconds - _videoElapsed);
    const bool finished = _overlay.RemainingSeconds <= 0.0f;
    // A finished video can be closed even if the delay is longer than the video: 5 seconds of
    // video with a delay of 8 becomes closable at 5.
    _overlay.CloseAvailable = finished || _videoElapsed >= _settings.CloseAvailableAfterSeconds;
    if (!finished || _overlay.RewardGranted) {
        return;
    }
    // Set before the event, so the reward is granted once while a finished video stays open, and a
    // listener that calls `Close` gets `Closed` rather than `ClosedEarly`.
    _overlay.RewardGranted = true;
    // A copy, because a listener that closes the video resets the overlay and its id.
    const std::string id = _overlay.AdUnitId;
    Record(AdNetworkHistoryEntry::Kind::Rewarded, id);
    RewardedReceived().Fire(id, _settings.Reward);
    if (_settings.CloseWhenFinished) {
        Close();
    }
}

// Returns a snapshot sorted by id, the order of the map.
std::vector<AdUnitSummary> SimulatedAdNetwork::Units() const
{
    std::vector<AdUnitSummary> units;
    units.reserve(_units.size());
    for (const auto& [id, unit] : _units) {
        const char* state = unit.State == LoadState::Ready     ? "ready"
                            : unit.State == LoadState::Loading ? "loading"
                                                               : "idle";
        units.push_back(AdUnitSummary{id, state, unit.Loads, unit.Failures});
    }
    return units;
}

void SimulatedAdNetwork::Record(AdNetworkHistoryEntry::Kind what, const std::string& adUnitId, int errorCode)
{
    // At the limit the oldest entry makes room: the 41st pushes out the first.
    if (_history.size() == HistoryLength) {
        _history.pop_front();
    }
    AdNetworkHistoryEntry entry;
    entry.What = what;
    entry.AdUnitId = adUnitId;
    entry.ErrorCode = errorCode;
    entry.Personalised = what == AdNetworkHistoryEntry::Kind::Shown && _overlay.Personalised;
    entry.AtSeconds = _clock;
    _history.push_back(std::move(entry));
}

} // namespace eng
