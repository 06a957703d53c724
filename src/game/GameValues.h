#pragma once
// The player record's static face. Every other subsystem reads and changes the record through
// these operations (the ads controller also writes two consent flags through `Data()`). The
// record is loaded once at start-up and lives until the program ends.
//
// `GameValues` is also the component in the main scene that keeps the three hub reactions and
// writes the record to the preference store, at most once per frame: at once when the
// application loses focus or is paused, and otherwise in the background within a second of any
// change, however it was made (through these operations or `Data()`), so that a killed or
// crashed game keeps what was played. A save that fails is retried, less and less often.

#include "core/IUpdatable.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/PlayerData.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace eng {
class AutoRegister;
class PreferenceStore;
} // namespace eng

namespace sightrun {

class AchievementData;

class GameValues final : public eng::Component, public IUpdatable {
public:
    /// Lets the id set be searched with any string type without building a `std::string`.
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
    };
    using IdSet = std::unordered_set<std::string, IdHash, std::equal_to<>>;

    /// The preference key the record is stored under.
    static constexpr std::string_view PlayerDataKey = "PlayerDataKey";
    /// Where a stored text that could not be read (whole or in part) is kept, so that the first
    /// save does not lose it; later ones go under this key with ".2", ".3", ... added.
    static constexpr std::string_view UnreadableDataKey = "PlayerDataKey.unreadable";
    /// Seconds from noticing a change of the record to handing it to the store's writer: changes
    /// close together go in one write, and with the write itself the change is durable within a
    /// second.
    static constexpr float SaveDelaySeconds = 0.25f;
    /// Seconds before the first retry of a failed save; each further failure doubles the wait, up
    /// to `LongestRetrySeconds`.
    static constexpr float FirstRetrySeconds = 1.0f;
    static constexpr float LongestRetrySeconds = 30.0f;

    /// The component in the main scene, set at its creation.
    static inline eng::Ref<GameValues> Instance;

    /// Reads the record from `store`; once per program, before any component reads the record.
    /// Later calls do nothing. What cannot be read keeps its default, with a warning naming it,
    /// and the stored text is kept aside in the store.
    static void LoadData(eng::PreferenceStore& store);

    static int Coins() { return _data.Coins; }
    /// Stores `value` as it is and fires `Hub.CoinsValueChanged` with it, also when unchanged.
    static void SetCoins(int value);
    static int CurrentLevel() { return _data.CurrentLevel; }
    static void SetCurrentLevel(int level) { _data.CurrentLevel = level; }
    static void IncrementLevel();
    /// The selected character's id; empty when none was chosen yet.
    static const std::string& CurrentCharacter() { return _data.CurrentCharacterId; }
    static void SetCurrentCharacter(std::string id) { _data.CurrentCharacterId = std::move(id); }
    /// The record itself.
    static PlayerData& Data() { return _data; }
    static const std::vector<std::string>& UnlockedAchievements() { return _data.UnlockedAchievements; }
    /// In-memory index of the record's unlocked characters; never persisted.
    static const IdSet& UnlockedCharacters() { return _unlockedCharacters; }

    /// The player's persisted sound setting.
    static bool AudioEnabledData() { return _data.AudioEnabled; }
    static void SetAudioEnabledData(bool enabled) { _data.AudioEnabled = enabled; }
    /// The master output volume to 1 or 0; the persisted setting is not touched.
    static void EnableSound(bool enable);

    static bool AdsAllowed() { return _data.AdsAllowed; }
    static bool AnalyticsAllowed() { return _data.AnalyticsAllowed; }
    static int SessionCount() { return _data.SessionCount; }
    static bool GDPRShown() { return _data.GDPRShown; }
    static void SetGDPRShown(bool value) { _data.GDPRShown = value; }
    static bool RateUsPerformed() { return _data.RateUsPerformed; }
    static void SetRateUsPerformed(bool value) { _data.RateUsPerformed = value; }
    static bool FirstRateUsShown() { return _data.FirstRateUsShown; }
    static void SetFirstRateUsShown(bool value) { _data.FirstRateUsShown = value; }
    static int RateUsCounter() { return _data.RateUsCounter; }
    static void SetRateUsCounter(int value) { _data.RateUsCounter = value; }
    static bool HasNewShopItems() { return _data.HasNewShopItems; }
    static void SetHasNewShopItems(bool value) { _data.HasNewShopItems = value; }
    /// Some unlocked achievement has not been seen in the achievements screen yet.
    static bool HasNewAchievementItems() { return !_data.NewAchievements.empty(); }
    /// False marks every achievement as seen; true changes nothing.
    static void SetHasNewAchievementItems(bool value);

    /// Unlocked by coins or videos, or the catalogue's default character.
    static bool IsCharacterUnlocked(std::string_view characterId);
    /// Records the unlock and fires `Hub.SkinUnlocked` with the catalogue's entry (null when the
    /// id is not in the catalogue).
    static void UnlockCharacter(const std::string& characterId);
    static bool IsAchievementUnlocked(std::string_view achievementId);
    /// The first unlock is recorded (also as new) and fires `Hub.AchievementUnlocked`; later ones
    /// do nothing.
    static void UnlockAchievement(const AchievementData& data);
    static bool IsNewAchievement(std::string_view id);
    /// Rewarded videos watched for the character `id`; 0 when none.
    static int WatchedAdsFor(std::string_view id);
    /// Adds `counter` videos for `id`, unlocking the character once `requiredToUnlock` is reached.
    static void IncrementAdsWatched(const std::string& id, int requiredToUnlock, int counter);

    /// Writes the record to the preference store and makes it durable before returning, unless
    /// the record was never loaded or a save was already written this frame.
    void SaveData();

    /// Back to a fresh program: default record, not loaded, no instance (tests).
    static void ResetStatics();

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnSystemUpdate(float deltaTime) override;

private:
    /// Hands the record's text to `store`, to go with its next save.
    void HandRecordTo(eng::PreferenceStore& store);
    /// Hands the record to the store's writer when a change or a retry is due.
    void SaveInBackground(eng::PreferenceStore& store);
    void OnSaveEnded(bool saved);

    static inline PlayerData _data;
    static inline IdSet _unlockedCharacters;
    static inline bool _loadedData = false;
    /// The record as last handed to the store (or as loaded); a record that differs has changed.
    static inline PlayerData _storedData;

    bool _savedThisFrame = false;
    bool _changeNoticed = false; ///< the record differs from the stored one, and a save is due
    float _changeDueIn = 0.0f;   ///< unscaled seconds until the noticed change is handed over
    int _failedSaves = 0;
    float _retryIn = 0.0f; ///< unscaled seconds until a failed save is tried again
};

} // namespace sightrun
