#pragma once
// The one persisted record of the player: coins, progress, the selected character, unlocked
// characters and achievements, consent and rate-us bookkeeping. Read and changed through
// `GameValues`; stored as text by `PlayerDataFormat`.

#include <string>
#include <vector>

namespace sightrun {

/// Rewarded videos watched for one character.
struct AdsToIdCount {
    std::string Id;
    int WatchedCount = 0;

    friend bool operator==(const AdsToIdCount&, const AdsToIdCount&) = default;
};

/// Field order is the order of the persisted keys.
struct PlayerData {
    int Coins = 0;
    /// 0-based number of the level to play next (= levels completed so far).
    int CurrentLevel = 0;
    /// Empty: none chosen yet, the catalogue then selects its default character.
    std::string CurrentCharacterId;
    bool AudioEnabled = true;
    bool AdsAllowed = false;
    bool AnalyticsAllowed = false;
    /// The consent screen has been answered.
    bool GDPRShown = false;
    /// Levels that reached the finish.
    int SessionCount = 0;
    bool FirstRateUsShown = false;
    bool RateUsPerformed = false;
    /// Completed levels left until the next periodic rate-us prompt.
    int RateUsCounter = 0;
    /// The shop button shows its new-items mark.
    bool HasNewShopItems = false;
    /// In unlock order, no duplicates.
    std::vector<std::string> UnlockedAchievements;
    /// Unlocked but not yet seen in the achievements screen.
    std::vector<std::string> NewAchievements;
    /// Unlocked by coins or rewarded videos, in unlock order.
    std::vector<std::string> UnlockedCharacters;
    std::vector<AdsToIdCount> CharacterAdsWatched;

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

} // namespace sightrun
