/*
 * Carries a rewarded video from consent to reward over one shared ad network. `Start` hands over
 * the key and the consent and initialises the network; the reply in `OnSdkInitialized` settles or
 * opens the consent question, then hooks up the video callbacks and asks for the first load. After
 * that `ShowRewarded` plays a loaded video, and the reward, dismissal and failure callbacks bring
 * the sound back, with further loads requested along the way. Network, consent and playing state
 * are static, so controllers share them, while the reward action, retry count and result flags
 * belong to the instance.
 */
#include "integration/AdsController.h"

#include "core/Hub.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/services/AdNetwork.h"
#include "game/GameValues.h"
#include "integration/AdsBuildSettings.h"
#include "settings/GameSettingsObsolete.h"
#include "utility/SceneExt.h"

#include <algorithm>
#include <cmath>

namespace sightrun {

const std::string_view AdsController::RewardedAdId = AdsBuildSettings::RewardedAdUnitId;

const eng::AutoRegister AdsController::Registration([] {
    eng::Register<AdsController>("AdsController").Field("_enableDebug", &AdsController::_enableDebug);
});

// The event is made here and afterwards only swapped for a new one, so `OnRewardedSuccessful` can
// dereference it even before the first video.
AdsController::AdsController()
    : SdkKey(AdsBuildSettings::SdkKey), _onRewardedSuccessful(std::make_unique<eng::Event<>>())
{}

float AdsController::RetryDelaySeconds(int failures)
{
    // Doubling stops at a minute or so: beyond that a network that comes back would wait hours
    // for the next try, and the power itself would overflow.
    const int exponent = std::clamp(failures, 1, MaxRetryExponent);
    // This is 2 to the power of the clamped count: 1 failure gives 2 s, 3 give 8 s, and 6 or more
    // give 64 s. A count below 1 is treated as 1.
    return std::ldexp(1.0f, exponent);
}

// Must run before `Start`, which subscribes to and initialises whatever network is held at that
// moment. A null pointer is accepted and means no network.
void AdsController::UseNetwork(std::shared_ptr<eng::AdNetwork> network)
{
    _network = std::move(network);
}

// The order of the tests matters: the pointer is checked before it is used, and readiness is asked
// only of an initialised network.
bool AdsController::IsRewardedLoaded()
{
    return _network && _network->IsInitialized() && _network->IsRewardedAdReady(RewardedAdId);
}

// Clears static state only; fields of a living controller, such as its retry count, stay as they
// are.
void AdsController::ResetStatics()
{
    _network.reset();
    NetworkReachable = nullptr;
    _isRewardedPlaying = false;
    _debugEnabled = false;
    _consentSettled = false;
    _debugSource.Reset();
}

std::string AdsController::LogName()
{
    const AdsController* source = _debugSource.Get();
    return source != nullptr ? SceneExt::ComponentName(*source) : SceneExt::TypeLogName<AdsController>();
}

void AdsController::Log(std::string_view message)
{
    if (_debugEnabled) {
        eng::Log::Info("{}{}", LogName(), message);
    }
}

AdWatchedData AdsController::MakeRecord(std::string_view placement, std::string_view result)
{
    // An empty `std::function` throws when called, so it is tested first and an unset source gives
    // "0".
    const bool reachable = NetworkReachable && NetworkReachable();
    return AdWatchedData{AdType::Rewarded, reachable ? "1" : "0", std::string(placement), std::string(result)};
}

// The debug switch and its source are static, so the controller that woke last decides them for
// all static logging.
void AdsController::Awake()
{
    _debugEnabled = _enableDebug;
    _debugSource = this;
    _isRewardedPlaying = false;
    Hub::ShowRewardedVideo.Subscribe(*this, [this](const NonAllocTuple<std::function<void()>, std::string>& request) {
        ShowRewarded(request.X1, request.X2);
    });
}

void AdsController::Start()
{
    // Subscribed before the network check, so that the player's answer is recorded even when there
    // is no network.
    Hub::GDPRUpdated.Subscribe(*this, [this] { OnGDPRUpdated(); });
    // An answer given in an earlier run stands until the network says otherwise.
    _consentSettled = GameValues::GDPRShown();

    eng::AdNetwork* network = Network();
    if (network == nullptr) {
        Log("No ad network is set up; rewarded videos stay unavailable");
        return;
    }
    // The key's value never reaches a log line; only whether it is there and well formed.
    if (SdkKey.empty()) {
        eng::Log::Warning("{}This build has no SDK key; the ad network starts without one",
                          SceneExt::ComponentName(*this));
    } else if (!AdsBuildSettings::IsSdkKeyWellFormed(SdkKey)) {
        eng::Log::Warning("{}The SDK key is not an 86-character key", SceneExt::ComponentName(*this));
    }
    // The order is deliberate: the listener is in place before initialisation can report back, and
    // the network has its key and consent before it starts.
    network->Initialized().Subscribe(
        *this, [this](const eng::AdNetworkConfiguration& configuration) { OnSdkInitialized(configuration); });
    network->SetSdkKey(SdkKey);
    PassConsent(*network);
    network->InitializeSdk();
}

void AdsController::OnSdkInitialized(const eng::AdNetworkConfiguration& configuration)
{
    Log("Ad network initialised");
    PlayerData& data = GameValues::Data();
    switch (configuration.ConsentDialogState) {
    // The settled flag keeps the value `Start` read: true after an answer in an earlier run,
    // otherwise false.
    case eng::ConsentDialogState::Unknown: break;
    case eng::ConsentDialogState::Applies:
        if (!GameValues::GDPRShown()) {
            data.AdsAllowed = true;
            data.AnalyticsAllowed = true;
            // The flags above are what continuing will mean; until the player does, they are not
            // an answer, and the network hears none.
            _consentSettled = false;
            // Sends false, because the settled flag was cleared just above. The call near the end
            // of this method does not cover this case while the consent stays unsettled.
            if (_network) {
                PassConsent(*_network);
            }
            Hub::ShowGDPR.Fire();
        } else {
            _consentSettled = true;
        }
        CheckConsents();
        break;
    default:
        if (!data.AdsAllowed || !data.AnalyticsAllowed) {
            data.AdsAllowed = true;
            data.AnalyticsAllowed = true;
        }
        _consentSettled = true;
        CheckConsents();
        break;
    }
    if (_network && _consentSettled) {
        PassConsent(*_network);
    }

    // Consent has been passed on by this point, so leaving here gives up only the video callbacks
    // and the first load.
    if (!GameSettingsObsolete::Instance) {
        eng::Log::Warning("{}No GameSettingsObsolete in the scene; rewarded video is not set up",
                          SceneExt::ComponentName(*this));
        return;
    }
    if (GameSettingsObsolete::Instance->RewardedEnabled() && _network) {
        // The callbacks are hooked up before the load is requested, so that its outcome cannot be
        // missed.
        SetUpRewarded(*_network);
        LoadRewardedAd();
    }
}

void AdsController::SetUpRewarded(eng::AdNetwork& network)
{
    // The network reports for every unit; this controller listens to its own only.
    const auto ours = [](const std::string& adUnitId) { return adUnitId == RewardedAdId; };
    network.RewardedLoaded().Subscribe(*this, [this, ours](const std::string& id) {
        if (ours(id)) {
            OnRewardedLoaded();
        }
    });
    network.RewardedLoadFailed().Subscribe(*this, [this, ours](const std::string& id, int errorCode) {
        if (ours(id)) {
            OnRewardedLoadFailed(errorCode);
        }
    });
    network.RewardedDisplayFailed().Subscribe(*this, [this, ours](const std::string& id, int errorCode) {
        if (ours(id)) {
            OnRewardedDisplayFailed(errorCode);
        }
    });
    network.RewardedDisplayed().Subscribe(*this, [this, ours](const std::string& id) {
        if (ours(id)) {
            OnRewardedDisplayed();
        }
    });
    network.RewardedClicked().Subscribe(*this, [this, ours](const std::string& id) {
        if (ours(id)) {
            OnRewardedClicked();
        }
    });
    // The network's own reward description is ignored; what the player gets is decided by the
    // action given to `ShowRewarded`.
    network.RewardedReceived().Subscribe(*this, [this, ours](const std::string& id, const eng::AdReward&) {
        if (ours(id)) {
            OnRewardedReceived();
        }
    });
    network.RewardedHidden().Subscribe(*this, [this, ours](const std::string& id) {
        if (ours(id)) {
            OnRewardedHidden();
        }
    });
}

void AdsController::LoadRewardedAd()
{
    if (_network) {
        _network->LoadRewardedAd(RewardedAdId);
    }
}

void AdsController::OnRewardedLoaded()
{
    Log("Rewarded video loaded");
    // Starts the delays over, so the next failure waits 2 s again however long the last run of
    // failures was.
    _videoRewardedRetryAttempt = 0;
    Hub::RewardedVideoLoaded.Fire();
}

void AdsController::OnRewardedLoadFailed(int errorCode)
{
    _isRewardedPlaying = false;
    // Counted before the delay is computed, so the first failure passes 1, not 0. The pending
    // retry is stopped before another starts, which keeps at most one waiting, and a controller
    // that is not active and enabled schedules none.
    ++_videoRewardedRetryAttempt;
    const float delay = RetryDelaySeconds(_videoRewardedRetryAttempt);
    LogWarningFormat("Rewarded video failed to load (error {0}); retrying in {1} s", errorCode, delay);
    _retry.Stop();
    if (IsActiveAndEnabled()) {
        _retry = eng::StartRoutine(*this, RetryLoad(delay));
    }
}

eng::Routine AdsController::RetryLoad(float delaySeconds)
{
    co_await eng::WaitSeconds{delaySeconds};
    LoadRewardedAd();
}

// Reports availability for every request, then plays only if a video is ready. Past the early
// return `_network` can be used unchecked, since `IsRewardedLoaded` is false without one.
void AdsController::ShowRewarded(std::function<void()> onSuccessful, std::string_view placement)
{
    _videoAdPlacement = placement;
    if (!IsRewardedLoaded()) {
        Log("Rewarded video requested but none is loaded");
        Hub::AdAvailable.Fire(MakeRecord(placement, ResultNotAvailable));
        return;
    }
    Hub::AdAvailable.Fire(MakeRecord(placement, ResultSuccess));

    // A fresh event drops the listeners of the previous request, so an action whose video was
    // never rewarded cannot run for this one.
    _onRewardedSuccessful = std::make_unique<eng::Event<>>();
    if (onSuccessful) {
        _rewardAction = _onRewardedSuccessful->Subscribe(std::move(onSuccessful));
    }
    // Flag and sound are set before the show call. Set afterwards, they would overwrite the
    // clean-up of a failure reported from within that call.
    _isRewardedPlaying = true;
    GameValues::EnableSound(false);
    // The video's own sound follows the player's setting, as the game's does.
    _network->SetMuted(!GameValues::AudioEnabledData());
    _network->ShowRewardedAd(RewardedAdId);
    Hub::AdStarted.Fire(MakeRecord(placement, ResultStart));
}

void AdsController::OnRewardedDisplayed()
{
    // The next video loads while this one plays.
    LoadRewardedAd();
}

void AdsController::OnRewardedClicked()
{
    _isRewardedClicked = true;
}

// Notes the reward for `OnRewardedHidden`, which picks the result word, and then runs the
// requester's action.
void AdsController::OnRewardedReceived()
{
    GameValues::EnableSound(GameValues::AudioEnabledData());
    _isRewardedWatched = true;
    // Taken out before it runs, so that an action asking for another video keeps that one's
    // action, and so that the reward is granted at most once per video.
    const std::unique_ptr<eng::Event<>> reward = std::exchange(_onRewardedSuccessful, std::make_unique<eng::Event<>>());
    reward->Fire();
}

void AdsController::OnRewardedHidden()
{
    GameValues::EnableSound(GameValues::AudioEnabledData());
    _isRewardedPlaying = false;
    // A click outranks a reward: a video both clicked and watched is reported as "clicked", and
    // one with neither as "canceled". The flags are cleared only after the record is sent.
    const std::string_view result = _isRewardedClicked   ? ResultClicked
                                    : _isRewardedWatched ? ResultWatched
                                                         : ResultCanceled;
    if (_debugEnabled) {
        Log(fmt::format("Rewarded video closed: {}", result));
    }
    Hub::AdWatch.Fire(MakeRecord(_videoAdPlacement, result));
    _isRewardedClicked = false;
    _isRewardedWatched = false;
    LoadRewardedAd();
}

// Requests a replacement at once, without the retry delay or a change to the failure count, which
// belong to failed loads.
void AdsController::OnRewardedDisplayFailed(int errorCode)
{
    LogWarningFormat("Rewarded video failed to show (error {0})", errorCode);
    _isRewardedPlaying = false;
    // A video that never showed sends no dismissal, so the sound muted for it comes back here.
    GameValues::EnableSound(GameValues::AudioEnabledData());
    LoadRewardedAd();
}

// The time limit is strict: at exactly 5 s the answer is already false. The network initialising
// or the player answering ends the wait sooner.
bool AdsController::ConsentMayStillBeAsked()
{
    return _network != nullptr && !_network->IsInitialized() && !GameValues::GDPRShown() &&
           eng::Time::UnscaledTimeSinceStart() < ConsentWaitSeconds;
}

// One warning is fired whether one permission or both are missing.
void AdsController::CheckConsents()
{
    if (!GameValues::AdsAllowed() || !GameValues::AnalyticsAllowed()) {
        Hub::ShowPopupGDPRWarning.Fire();
    }
}

void AdsController::OnGDPRUpdated()
{
    CheckConsents();
    GameValues::SetGDPRShown(true);
    // Must be set before `PassConsent`, which would otherwise send false even for a player who
    // agreed.
    _consentSettled = true;
    if (_network) {
        PassConsent(*_network);
    }
}

// An unsettled consent overrides the stored flag: allowed but unsettled sends false, and only
// allowed and settled sends true.
void AdsController::PassConsent(eng::AdNetwork& network)
{
    network.SetHasUserConsent(_consentSettled && GameValues::AdsAllowed());
}

} // namespace sightrun
