#pragma once
// Turns the game's hub signals into named analytics events with text parameters and hands each
// to the three event services of the run (`EventServices`): the install-attribution service,
// the mobile analytics service and the social network's app-event logger. It also keeps the
// level clock: started at each "level_start" and read at every "level_finish" after it (a
// failure, a continue and a completion each report the time since that start), counting scaled
// game time, so slow motion counts at its own rate.
//
// It never waits for a service nor reads anything back; a service that is not installed is
// skipped. Parameters are kept in two lists made once and cleared per event, filled with
// constants and cached number texts, so an event makes no new text for numbers and flags.
// Its log lines appear only while `enableDebug` is set.

#include "core/IUpdatable.h"
#include "engine/core/Component.h"
#include "engine/services/AnalyticsServices.h"

#include <fmt/format.h>

#include <string_view>
#include <utility>

namespace eng {
class AutoRegister;
}

namespace sightrun {

class CharacterData;
struct AdWatchedData;

class AnalyticsIntegration final : public eng::Component, public IUpdatable {
public:
    // Event names.
    static constexpr std::string_view ELevelStart = "level_start";
    static constexpr std::string_view ELevelFinish = "level_finish";
    static constexpr std::string_view EVideoAdsAvailable = "video_ads_available";
    static constexpr std::string_view EVideoAdsStarted = "video_ads_started";
    static constexpr std::string_view EVideoAdsWatched = "video_ads_watch";
    static constexpr std::string_view ESkinUnlocked = "skin_unlocked";
    static constexpr std::string_view ERateUs = "rate_us";
    // Parameter names.
    static constexpr std::string_view EPropLevel = "level";
    static constexpr std::string_view EPropResult = "result";
    static constexpr std::string_view EPropTime = "time";
    static constexpr std::string_view EPropSkinName = "skin_name";
    static constexpr std::string_view EPropSkinType = "skin_type";
    static constexpr std::string_view EPropProgress = "progress";
    static constexpr std::string_view EPropPlacement = "placement";
    static constexpr std::string_view EPropNetwork = "network";
    static constexpr std::string_view EPropAdType = "ad_type";
    static constexpr std::string_view EPropShowReason = "show_reason";
    static constexpr std::string_view EPropRateResult = "rate_result";
    /// Stands in for an ad record's empty field.
    static constexpr std::string_view Undefined = "undefined";
    /// The social network's own event for a completed level, and its level parameter.
    static constexpr std::string_view SocialLevelAchieved = "fb_mobile_level_achieved";
    static constexpr std::string_view SocialPropLevel = "fb_level";

    /// Sends "level_start" with the level number the player sees, then restarts the level clock.
    void LevelStart();
    /// Sends "level_finish": the outcome, the whole seconds since the last start (rounded up),
    /// the selected character, the level and the progress in percent (rounded up).
    void LevelFinish(bool win);
    void TrackAdAvailable(std::string_view adType, std::string_view network, std::string_view placement,
                          std::string_view result);
    void TrackAdStarted(std::string_view adType, std::string_view network, std::string_view placement,
                        std::string_view result);
    void TrackAdWatch(std::string_view adType, std::string_view network, std::string_view placement,
                      std::string_view result);
    void TrackSkinUnlock(std::string_view skinName, std::string_view skinType);
    /// `stars` 1 to 5.
    void TrackRateUs(std::string_view reason, int stars);
    /// Logs `logEvent` as a social app event with no value and no parameters, once the social
    /// service is initialised; nothing otherwise.
    void TrackSocialEvent(std::string_view logEvent);
    /// Logs "fb_mobile_level_achieved" (value 1, "fb_level" = `levelId`) on the social service
    /// alone, once it is initialised; nothing otherwise.
    void TrackSocialAchievedLevel(int levelId);

    static const eng::AutoRegister Registration;

    AnalyticsIntegration();

protected:
    /// Initialises the social service.
    void Awake() override;
    /// Subscribes to the hub for the component's whole life.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Advances the level clock by the frame's scaled time.
    void OnSystemUpdate(float deltaTime) override;

private:
    /// The track method an ad signal leads to.
    using TrackAd = void (AnalyticsIntegration::*)(std::string_view, std::string_view, std::string_view,
                                                   std::string_view);

    /// Puts "undefined" (with a warning) in place of the record's empty fields, then tracks it.
    void OnAdEvent(const AdWatchedData& data, TrackAd track);
    void OnSkinUnlocked(const CharacterData* character);
    /// Sends one of the three ad events.
    void SendAdEvent(std::string_view event, std::string_view adType, std::string_view network,
                     std::string_view placement, std::string_view result);
    /// Clears both parameter lists.
    void PrepareBuffer();
    /// Appends one parameter to both lists.
    void AddParameter(std::string_view name, std::string_view value);
    /// Hands the event in the lists to the three services.
    void SendEvent(std::string_view name);

    void Log(std::string_view message) const;
    void LogWarning(std::string_view message) const;
    template <typename... Args>
    void LogFormat(fmt::format_string<Args...> format, Args&&... args) const
    {
        if (_enableDebug) {
            Log(fmt::format(format, std::forward<Args>(args)...));
        }
    }

    /// Switches the component's log lines on (content key "enableDebug").
    bool _enableDebug = false;
    /// The runner's last announced progress, 0 to 1.
    float _currentProgress = 0.0f;
    /// The level clock: the game time at the last start, advanced by every frame since.
    float _endTime = 0.0f;
    /// The game time at the last start.
    float _startTime = 0.0f;
    /// The event's parameters for the attribution service.
    eng::EventParameters _strBuffer;
    /// The same parameters for the analytics and social services.
    eng::EventParameters _buffer;
};

} // namespace sightrun
