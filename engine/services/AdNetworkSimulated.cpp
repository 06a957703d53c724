#include "engine/services/AdNetworkSimulated.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>
#include <vector>

namespace eng {

SimulatedAdNetwork::SimulatedAdNetwork(Settings settings) : _settings(std::move(settings)) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::Attach(World& world)
{
    _tick = world.Phase(FramePhase::Update).Subscribe([this] { Advance(Time::UnscaledDeltaTime()); });
}

void SimulatedAdNetwork::SetSdkKey(std::string_view sdkKey)
{
    // A stand-in needs no key; it only notes that one was given, so that nothing can echo it.
    _hasSdkKey = !sdkKey.empty();
}

void SimulatedAdNetwork::InitializeSdk()
{
    if (_initState != InitState::NotStarted) {
        return;
    }
    _initState = InitState::Initializing;
    _initRemaining = _settings.InitializeSeconds;
}

void SimulatedAdNetwork::SetMuted(bool muted)
{
    _muted = muted;
    _overlay.Muted = muted;
}

void SimulatedAdNetwork::LoadRewardedAd(std::string_view adUnitId)
{
    const std::string id(adUnitId);
    if (!IsInitialized()) {
        RewardedLoadFailed().Fire(id, AdErrorCode::NotReady);
        return;
    }
    Unit& unit = _units[id];
    if (unit.State != LoadState::Idle) {
        return;
    }
    unit.State = LoadState::Loading;
    unit.Remaining = _settings.LoadSeconds;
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
    if (_overlay.Showing || !IsInitialized() || found == _units.end() || found->second.State != LoadState::Ready) {
        RewardedDisplayFailed().Fire(id, AdErrorCode::NotReady);
        return;
    }
    found->second.State = LoadState::Idle;
    _videoElapsed = 0.0f;
    _overlay = AdOverlayState{};
    _overlay.Showing = true;
    _overlay.AdUnitId = id;
    _overlay.RemainingSeconds = _settings.VideoSeconds;
    _overlay.CloseAvailable = _settings.CloseAvailableAfterSeconds <= 0.0f;
    _overlay.Muted = _muted;
    RewardedDisplayed().Fire(id);
}

bool SimulatedAdNetwork::Close()
{
    if (!_overlay.Showing || !_overlay.CloseAvailable) {
        return false;
    }
    const std::string id = _overlay.AdUnitId;
    _overlay = AdOverlayState{};
    _overlay.Muted = _muted;
    RewardedHidden().Fire(id);
    return true;
}

void SimulatedAdNetwork::ClickLearnMore()
{
    if (_overlay.Showing) {
        RewardedClicked().Fire(_overlay.AdUnitId);
    }
}

void SimulatedAdNetwork::Advance(float unscaledSeconds)
{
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
        const bool failed = chance > 0.0f && Random::Value() <= chance;
        unit.State = failed ? LoadState::Idle : LoadState::Ready;
        outcomes.emplace_back(id, !failed);
    }
    for (const auto& [id, loaded] : outcomes) {
        if (loaded) {
            RewardedLoaded().Fire(id);
        } else {
            RewardedLoadFailed().Fire(id, AdErrorCode::NoFill);
        }
    }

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
    _overlay.CloseAvailable = finished || _videoElapsed >= _settings.CloseAvailableAfterSeconds;
    if (!finished || _overlay.RewardGranted) {
        return;
    }
    _overlay.RewardGranted = true;
    const std::string id = _overlay.AdUnitId;
    RewardedReceived().Fire(id, _settings.Reward);
    if (_settings.CloseWhenFinished) {
        Close();
    }
}

} // namespace eng
