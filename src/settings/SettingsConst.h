#pragma once
// The keys of the settings the game reads, with the group that serves each and its read type,
// and the values each numeric setting may take.

#include "engine/data/ValueRange.h"

#include <array>
#include <optional>
#include <string_view>

namespace sightrun {

struct SettingsConst {
    /// int, game group: coins paid for a completed level.
    static constexpr std::string_view CoinsPerLevelCompletion = "Coins_Per_Level_Completion";
    /// float, monetization: seconds of the continue-by-video countdown.
    static constexpr std::string_view AdsContinueTimeout = "Ads_Continue_Timeout";
    /// int, monetization: first candidate coin multiplier after a level.
    static constexpr std::string_view AdsRewardMultiplierFirst = "Ads_Reward_Multiplier_1";
    /// float, monetization: weight of the first multiplier.
    static constexpr std::string_view AdsRewardFirstChance = "Ads_Reward_First_Chance";
    /// int, monetization: second candidate coin multiplier.
    static constexpr std::string_view AdsRewardMultiplierSecond = "Ads_Reward_Multiplier_2";
    /// float, monetization: weight of the second multiplier.
    static constexpr std::string_view AdsRewardSecondChance = "Ads_Reward_Second_Chance";
    /// float, monetization: probability (0 to 1) of offering the multiply-by-video button.
    static constexpr std::string_view LevelCompleteRewardedVideoChance = "Level_Complete_Rewarded_Video_Chance";
    /// Declared for the level failed screen; nothing reads it.
    static constexpr std::string_view LevelFailedRewardedVideoChance = "Level_Failed_Rewarded_Video_Chance";
    /// int, monetization: the first rating prompt is due at this completed-level count minus 1.
    static constexpr std::string_view RateUsFirstShowAfterLevel = "Rate_Us_First_Show_After_Level";
    /// int, monetization: checks between later rating prompts.
    static constexpr std::string_view RateUsShowEachXLevels = "Rate_Us_Show_Each_X_Levels";
    /// int, monetization: coin price of unlocking a character.
    static constexpr std::string_view CharacterPurchaseCost = "Character_Purchase_Cost";
    /// int, monetization: coins of the shop's coin-gift video.
    static constexpr std::string_view ShopAdsReward = "Shop_Ads_Reward";
    /// int, monetization: watched videos that unlock a video-priced character.
    static constexpr std::string_view AdsToUnlockCharacter = "Ads_To_Unlock_Character";
    /// string, monetization: URL of the terms of service.
    static constexpr std::string_view TOSLink = "TOSLink";
    /// string, monetization: URL of the privacy policy.
    static constexpr std::string_view PrivacyPolicyLink = "PrivacyPolicyLink";
    /// string, monetization: the OpenTelemetry collector the analytics outbox is delivered to
    /// (its base URL; events go to URL/v1/logs). Empty: kept, not delivered. --analytics-url wins.
    static constexpr std::string_view AnalyticsEndpoint = "Analytics_Endpoint";

    struct KeyRange {
        std::string_view Key;
        eng::ValueRange Range;
    };
    /// The values a numeric setting may take, authored or remote. A value outside is refused: an
    /// authored one with an error (the entry keeps the default value), a remote one with a
    /// warning (the authored value stays).
    static constexpr std::array Ranges{
        KeyRange{CoinsPerLevelCompletion, {0, 100000}},     KeyRange{AdsContinueTimeout, {0, 300}},
        KeyRange{AdsRewardMultiplierFirst, {1, 100}},       KeyRange{AdsRewardFirstChance, {0, 1000}},
        KeyRange{AdsRewardMultiplierSecond, {1, 100}},      KeyRange{AdsRewardSecondChance, {0, 1000}},
        KeyRange{LevelCompleteRewardedVideoChance, {0, 1}}, KeyRange{LevelFailedRewardedVideoChance, {0, 1}},
        KeyRange{RateUsFirstShowAfterLevel, {0, 100000}},   KeyRange{RateUsShowEachXLevels, {1, 100000}},
        KeyRange{CharacterPurchaseCost, {0, 10000000}},     KeyRange{ShopAdsReward, {0, 100000}},
        KeyRange{AdsToUnlockCharacter, {1, 1000}},
    };

    /// The range of `key`, or none for a key any value suits.
    static constexpr std::optional<eng::ValueRange> RangeOf(std::string_view key)
    {
        for (const KeyRange& entry : Ranges) {
            if (entry.Key == key) {
                return entry.Range;
            }
        }
        return std::nullopt;
    }
};

} // namespace sightrun
