/*
 * Builds each analytics event in two shared parameter lists and passes them to whichever services
 * are present. `Start` ties hub signals to handlers; most of these clear the lists with
 * `PrepareBuffer`, fill them with `AddParameter` and finish in `SendEvent`, while ad records first
 * pass through `OnAdEvent` to have empty fields replaced. The two social-only methods call the
 * social service directly. Because the lists are members, one event must be sent before the next
 * is prepared. `LevelStart` sets the level clock, `OnSystemUpdate` advances it and `LevelFinish`
 * reads it.
 */
#include "integration/AnalyticsIntegration.h"

#include "characters/CharacterData.h"
#include "characters/CharacterDataExt.h"
#include "core/AdWatchedData.h"
#include "core/Hub.h"
#include "core/UpdateManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "game/GameValues.h"
#include "integration/DataTypeExt.h"
#include "integration/EventServices.h"
#include "utility/SceneExt.h"
#include "utility/StringCache.h"

#include <cmath>
#include <string>

namespace sightrun {

namespace {

/// The most parameters any event carries ("level_finish").
constexpr std::size_t MaxParameters = 5;

// Rounds any started unit up to a whole one: 12.3 becomes 13, while 12.0 stays 12. Used for both
// seconds and percent.
int CeilToInt(float value)
{
    return static_cast<int>(std::ceil(value));
}

} // namespace

const eng::AutoRegister AnalyticsIntegration::Registration([] {
    eng::Register<AnalyticsIntegration>("AnalyticsIntegration")
        .Field("enableDebug", &AnalyticsIntegration::_enableDebug);
});

// Sets room aside for the largest event, so that the five parameters of `LevelFinish` fit without
// the lists growing. An event with more parameters needs `MaxParameters` raised with it.
AnalyticsIntegration::AnalyticsIntegration()
{
    _strBuffer.reserve(MaxParameters);
    _buffer.reserve(MaxParameters);
}

void AnalyticsIntegration::Awake()
{
    Log("Init Analytics Integration");
    // The service pointers are read at each use rather than kept, and a null one means that
    // service is skipped.
    if (eng::ISocialAppEvents* social = EventServices::Social) {
        social->Initialise();
    }
}

void AnalyticsIntegration::Start()
{
    // Only remembers the value; nothing is sent until `LevelFinish` reports the last progress
    // heard.
    Hub::LevelProgressChanged.Subscribe(*this, [this](float progress) { _currentProgress = progress; });
    Hub::LevelStartedAnalytic.Subscribe(*this, [this] { LevelStart(); });
    // The signal's own number is ignored, since `LevelFinish` works from the progress stored
    // above.
    Hub::LevelFailed.Subscribe(*this, [this](float) { LevelFinish(false); });
    Hub::LevelFinish.Subscribe(*this, [this] {
        LevelFinish(true);
        // The game flow raises the level number only after this delivery: this is the index of
        // the level just completed.
        TrackSocialAchievedLevel(GameValues::CurrentLevel());
    });
    Hub::TrackSocialEvent.Subscribe(*this, [this](const std::string& name) { TrackSocialEvent(name); });
    Hub::TrackRateUs.Subscribe(
        *this, [this](const NonAllocTuple<std::string, int>& rating) { TrackRateUs(rating.X1, rating.X2); });
    Hub::SkinUnlocked.Subscribe(*this, [this](const CharacterData* character) { OnSkinUnlocked(character); });
    // The three ad signals share one handler and differ only in the member function passed along,
    // which decides the event name.
    Hub::AdAvailable.Subscribe(
        *this, [this](const AdWatchedData& data) { OnAdEvent(data, &AnalyticsIntegration::TrackAdAvailable); });
    Hub::AdStarted.Subscribe(
        *this, [this](const AdWatchedData& data) { OnAdEvent(data, &AnalyticsIntegration::TrackAdStarted); });
    Hub::AdWatch.Subscribe(*this,
                           [this](const AdWatchedData& data) { OnAdEvent(data, &AnalyticsIntegration::TrackAdWatch); });
}

// Frame updates run only while the component is enabled, so the level clock stands still while it
// is disabled.
void AnalyticsIntegration::OnEnable()
{
    StartUpdate(*this);
}

void AnalyticsIntegration::OnDisable()
{
    StopUpdate(*this);
}

void AnalyticsIntegration::OnSystemUpdate(float deltaTime)
{
    // Time added before the first level start is discarded, because `LevelStart` sets the clock
    // anew.
    _endTime += deltaTime;
}

void AnalyticsIntegration::LevelStart()
{
    // The stored number is 0-based, so index 0 is sent as level "1".
    const std::string& level = StringCache::CachedString(GameValues::CurrentLevel() + 1);
    LogFormat("Level Started {0}", level);
    PrepareBuffer();
    AddParameter(EPropLevel, level);
    SendEvent(ELevelStart);
    _startTime = eng::Time::TimeSinceStart();
    // Both ends of the clock are made equal, so the elapsed time starts at zero and grows only
    // through `OnSystemUpdate`.
    _endTime = _startTime;
}

void AnalyticsIntegration::LevelFinish(bool win)
{
    // Past the finish the level number may already count the next level; before it, the level
    // played is one more than the 0-based number.
    const int current = GameValues::CurrentLevel();
    const std::string& level = StringCache::CachedString(_currentProgress >= 1.0f ? current : current + 1);
    // Progress runs from 0 to 1, so 0.305 becomes 30.5 and is sent as 31.
    const int percent = CeilToInt(_currentProgress * 100.0f);
    // This reference and the one for the level are held across further `CachedString` calls, so
    // the cache has to keep handed-out texts valid.
    const std::string& result = StringCache::CachedString(win);
    LogFormat("Level {0} Complete {1}: {2} {3}%", level, result, _currentProgress, percent);
    PrepareBuffer();
    AddParameter(EPropResult, result);
    // With a start at 100 s and 12.3 s of frames since, the clock stands at 112.3 and "13" is
    // sent. Reading does not reset it, so a second finish without a new start reports the longer
    // time.
    AddParameter(EPropTime, StringCache::CachedString(CeilToInt(_endTime - _startTime)));
    AddParameter(EPropSkinName, GameValues::CurrentCharacter());
    AddParameter(EPropLevel, level);
    AddParameter(EPropProgress, StringCache::CachedString(percent));
    SendEvent(ELevelFinish);
}

// Fills the gaps in a record and then calls the given track method through its member pointer.
void AnalyticsIntegration::OnAdEvent(const AdWatchedData& data, TrackAd track)
{
    const std::string_view word = DataTypeExt::CachedString(data.AdType);
    // Returns a view into the record's own string or the `Undefined` constant, so nothing is
    // copied; the views hold because the record outlives this call.
    const auto defined = [this, word](const std::string& value, std::string_view warning) -> std::string_view {
        if (!value.empty()) {
            return value;
        }
        // `LogWarning` tests the switch too; testing it here avoids building the text when logging
        // is off.
        if (_enableDebug) {
            LogWarning(std::string(warning).append(word));
        }
        return Undefined;
    };
    const std::string_view network = defined(data.Network, "Network not defined for ");
    const std::string_view placement = defined(data.Placement, "Placement not defined for ");
    const std::string_view result = defined(data.Result, "Result not defined for ");
    (this->*track)(word, network, placement, result);
}

// Like the two track methods below, it adds only a log line and the event name. Empty values are
// replaced in `OnAdEvent`, so a direct caller must pass them filled.
void AnalyticsIntegration::TrackAdAvailable(std::string_view adType, std::string_view network,
                                            std::string_view placement, std::string_view result)
{
    LogFormat("Ad Available {0}: {1} {2} {3}", adType, network, placement, result);
    SendAdEvent(EVideoAdsAvailable, adType, network, placement, result);
}

void AnalyticsIntegration::TrackAdStarted(std::string_view adType, std::string_view network, std::string_view placement,
                                          std::string_view result)
{
    LogFormat("Ad Started {0}: {1} {2} {3}", adType, network, placement, result);
    SendAdEvent(EVideoAdsStarted, adType, network, placement, result);
}

void AnalyticsIntegration::TrackAdWatch(std::string_view adType, std::string_view network, std::string_view placement,
                                        std::string_view result)
{
    LogFormat("Ad Shown {0}: {1} {2} {3}", adType, network, placement, result);
    SendAdEvent(EVideoAdsWatched, adType, network, placement, result);
}

// All the arguments have the same type, so the compiler cannot catch a swapped pair. The order in
// which the parameters are added differs from the order of the arguments.
void AnalyticsIntegration::SendAdEvent(std::string_view event, std::string_view adType, std::string_view network,
                                       std::string_view placement, std::string_view result)
{
    PrepareBuffer();
    AddParameter(EPropPlacement, placement);
    AddParameter(EPropResult, result);
    AddParameter(EPropNetwork, network);
    AddParameter(EPropAdType, adType);
    SendEvent(event);
}

void AnalyticsIntegration::OnSkinUnlocked(const CharacterData* character)
{
    // The reported name is the prefab's root name, so a character without a prefab has nothing to
    // report and is skipped, as is a null one.
    if (character == nullptr || !character->Prefab()) {
        return;
    }
    TrackSkinUnlock(character->Prefab()->RootName(), CharacterDataExt::CachedString(character->Pricing()));
}

void AnalyticsIntegration::TrackSkinUnlock(std::string_view skinName, std::string_view skinType)
{
    LogFormat(" {0}: {1} ", skinName, skinType);
    PrepareBuffer();
    AddParameter(EPropSkinName, skinName);
    AddParameter(EPropSkinType, skinType);
    SendEvent(ESkinUnlocked);
}

void AnalyticsIntegration::TrackRateUs(std::string_view reason, int stars)
{
    const std::string& rating = StringCache::CachedString(stars);
    LogFormat("Log Rate Us {} {}", reason, rating);
    PrepareBuffer();
    AddParameter(EPropShowReason, reason);
    AddParameter(EPropRateResult, rating);
    SendEvent(ERateUs);
}

// Passes no parameter list and leaves the shared lists untouched.
void AnalyticsIntegration::TrackSocialEvent(std::string_view logEvent)
{
    LogFormat("Social event {}", logEvent);
    eng::ISocialAppEvents* social = EventServices::Social;
    if (social != nullptr && social->IsInitialised()) {
        social->LogAppEvent(logEvent, std::nullopt, nullptr);
    }
}

void AnalyticsIntegration::TrackSocialAchievedLevel(int levelId)
{
    eng::ISocialAppEvents* social = EventServices::Social;
    if (social == nullptr || !social->IsInitialised()) {
        return;
    }
    // In `Start` this runs right after `LevelFinish`, whose five parameters are still in the lists
    // and would be sent along without this clearing.
    PrepareBuffer();
    // Added to one list only, because the attribution service, which reads the other, does not get
    // this event.
    _buffer.emplace_back(SocialPropLevel, StringCache::CachedString(levelId));
    social->LogAppEvent(SocialLevelAchieved, 1.0, &_buffer);
}

// Has to come first in every event that uses the lists: `SendEvent` leaves them filled, so the
// previous event's parameters would otherwise be sent again.
void AnalyticsIntegration::PrepareBuffer()
{
    _strBuffer.clear();
    _buffer.clear();
}

// Both lists get the same entries in the same order, so the services receive matching parameters.
void AnalyticsIntegration::AddParameter(std::string_view name, std::string_view value)
{
    _strBuffer.emplace_back(name, value);
    _buffer.emplace_back(name, value);
}

// The services are tried one by one, so a missing one does not keep the event from the others.
void AnalyticsIntegration::SendEvent(std::string_view name)
{
    if (eng::IInstallAttribution* attribution = EventServices::Attribution) {
        attribution->TrackEvent(name, _strBuffer);
    }
    if (eng::IMobileAnalytics* analytics = EventServices::Analytics) {
        analytics->ReportEvent(name, _buffer);
        // The level events are the ones worth having at once, should the run end soon after.
        if (name == ELevelStart || name == ELevelFinish) {
            analytics->SendBufferedEvents();
        }
    }
    if (eng::ISocialAppEvents* social = EventServices::Social) {
        social->LogAppEvent(name, std::nullopt, &_buffer);
    }
}

// Tests the switch itself because `Awake` calls it directly. `LogFormat` tests it beforehand as
// well, to skip the formatting when logging is off.
void AnalyticsIntegration::Log(std::string_view message) const
{
    if (_enableDebug) {
        eng::Log::Info("{}{}", SceneExt::ComponentName(*this), message);
    }
}

void AnalyticsIntegration::LogWarning(std::string_view message) const
{
    if (_enableDebug) {
        eng::Log::Warning("{}{}", SceneExt::ComponentName(*this), message);
    }
}

} // namespace sightrun
