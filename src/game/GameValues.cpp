/*
 * Holds the player's record in static data, changes it through static operations and gets it into
 * the preference store. LoadData fills `_data` and a second copy, `_storedData`; from then on a
 * difference between the two counts as an unsaved change. Two routes lead to the store: SaveData
 * writes at once on focus loss or pause, while OnSystemUpdate compares the copies and writes in
 * the background. Both end in OnSaveEnded, which sets the wait before a retry. LoadData has to
 * come first, as neither route writes anything before it.
 */
#include "game/GameValues.h"

#include "characters/CharacterCatalogue.h"
#include "core/AchievementData.h"
#include "core/Hub.h"
#include "core/UpdateManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "game/PlayerDataFormat.h"
#include "utility/SaturatingAdd.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <optional>
#include <string>

namespace sightrun {
namespace {

bool Contains(const std::vector<std::string>& ids, std::string_view id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

/// Keeps `text` in `store` under the first free key of "PlayerDataKey.unreadable", ".2", ".3",
/// ..., so that no earlier kept text is overwritten; a text kept already is not kept twice.
/// Returns the key it is kept under.
std::string KeepUnreadable(eng::PreferenceStore& store, const std::string& text)
{
    // The loop ends at the first key that is free or already holds the same text. With two
    // different texts kept, the bare key and ".2" are passed over and the third goes under ".3".
    for (int number = 1;; ++number) {
        std::string key = std::string(GameValues::UnreadableDataKey);
        if (number > 1) {
            // Appended piece by piece: GCC 12 warns falsely about `"." + std::to_string(n)` here.
            key += '.';
            key += std::to_string(number);
        }
        const std::optional<std::string> kept = store.GetString(key);
        if (!kept) {
            // The copy reaches the disk in the same save that overwrites the original.
            store.SetString(key, text);
            return key;
        }
        if (*kept == text) {
            return key;
        }
    }
}

} // namespace

const eng::AutoRegister GameValues::Registration([] { eng::Register<GameValues>("GameValues"); });

void GameValues::LoadData(eng::PreferenceStore& store)
{
    if (_loadedData) {
        return;
    }
    // Set before reading, so a second call cannot replace a record that has since been played on.
    _loadedData = true;

    const std::optional<std::string> text = store.GetString(PlayerDataKey);
    // A missing text and an empty one both mean a new player: defaults, no warning and nothing
    // kept aside.
    if (!text || text->empty()) {
        _data = PlayerData{};
        _storedData = _data;
        return;
    }
    std::vector<std::string> problems;
    std::optional<PlayerData> data = PlayerDataFormat::Read(*text, problems);
    _data = data ? std::move(*data) : PlayerData{};
    // Problems can come with a record (some fields fell back to defaults) or without one (nothing
    // was usable). The text is kept aside in both cases, because the next save replaces it under
    // PlayerDataKey.
    if (!problems.empty()) {
        const std::string kept = KeepUnreadable(store, *text);
        if (data) {
            eng::Log::Warning("The player record could not be read in full: {}. Those fields keep their defaults and "
                              "the rest is kept; the stored text is kept under \"{}\"",
                              fmt::join(problems, "; "), kept);
        } else {
            eng::Log::Warning("The player record could not be read ({}); playing on a new record, the old text is "
                              "kept under \"{}\"",
                              problems.front(), kept);
        }
    }
    // Loading must not look like a change. Even after a partial read the two copies are equal, so
    // the background route leaves the stored text alone until the record changes.
    _storedData = _data;
    // The set mirrors the record's list for quick lookup. UnlockCharacter adds to both, and code
    // that changes the list through `Data()` would leave the set behind.
    _unlockedCharacters.insert(_data.UnlockedCharacters.begin(), _data.UnlockedCharacters.end());
}

void GameValues::SetCoins(int value)
{
    _data.Coins = value;
    Hub::CoinsValueChanged.Fire(value);
}

void GameValues::IncrementLevel()
{
    // Saturates, so a level number at the top of the int range stays there instead of overflowing.
    _data.CurrentLevel = SaturatingAdd(_data.CurrentLevel, 1);
}

void GameValues::EnableSound(bool enable)
{
    eng::Audio::SetMasterVolume(enable ? 1.0f : 0.0f);
}

void GameValues::SetHasNewAchievementItems(bool value)
{
    if (!value) {
        _data.NewAchievements.clear();
    }
}

bool GameValues::IsCharacterUnlocked(std::string_view characterId)
{
    // The default character counts as unlocked without being in the record, so it needs the
    // catalogue; with no catalogue only recorded unlocks count.
    if (_unlockedCharacters.find(characterId) != _unlockedCharacters.end()) {
        return true;
    }
    const ICharacterCatalogue* catalogue = CharacterCatalogue::Current();
    return catalogue != nullptr && catalogue->IsDefaultCharacter(characterId);
}

void GameValues::UnlockCharacter(const std::string& characterId)
{
    // List and set are both updated before the event fires, so a listener that asks
    // IsCharacterUnlocked already gets true.
    _data.UnlockedCharacters.push_back(characterId);
    _unlockedCharacters.insert(characterId);
    const ICharacterCatalogue* catalogue = CharacterCatalogue::Current();
    Hub::SkinUnlocked.Fire(catalogue != nullptr ? catalogue->GetCharacterDataById(characterId) : nullptr);
}

bool GameValues::IsAchievementUnlocked(std::string_view achievementId)
{
    return Contains(_data.UnlockedAchievements, achievementId);
}

void GameValues::UnlockAchievement(const AchievementData& data)
{
    if (IsAchievementUnlocked(data.Id())) {
        return;
    }
    _data.UnlockedAchievements.push_back(data.Id());
    _data.NewAchievements.push_back(data.Id());
    Hub::AchievementUnlocked.Fire(&data);
}

bool GameValues::IsNewAchievement(std::string_view id)
{
    return Contains(_data.NewAchievements, id);
}

int GameValues::WatchedAdsFor(std::string_view id)
{
    const auto& entries = _data.CharacterAdsWatched;
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const AdsToIdCount& e) { return e.Id == id; });
    return it != entries.end() ? it->WatchedCount : 0;
}

void GameValues::IncrementAdsWatched(const std::string& id, int requiredToUnlock, int counter)
{
    auto& entries = _data.CharacterAdsWatched;
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const AdsToIdCount& e) { return e.Id == id; });
    // Equals the list's size when the id has no entry yet, which leads to the push_back below
    // unless a listener has added that entry meanwhile.
    const std::size_t index = static_cast<std::size_t>(it - entries.begin());
    const int count = it != entries.end() ? SaturatingAdd(it->WatchedCount, counter) : counter;
    // With 2 videos recorded, `counter` 1 and 3 required, the count becomes 3 and the character is
    // unlocked before the count is stored.
    if (count >= requiredToUnlock) {
        UnlockCharacter(id);
    }
    // By index: the unlock's listeners may have changed the list meanwhile.
    if (index < entries.size() && entries[index].Id == id) {
        entries[index].WatchedCount = count;
    } else {
        entries.push_back(AdsToIdCount{id, count});
    }
}

void GameValues::SaveData()
{
    // Saving before a load would overwrite the player's stored record with defaults.
    if (!_loadedData || _savedThisFrame) {
        return;
    }
    eng::Platform* platform = GetWorld().GetPlatform();
    if (platform == nullptr) {
        return;
    }
    eng::PreferenceStore& store = platform->Preferences();
    HandRecordTo(store);
    const bool saved = store.Save();
    OnSaveEnded(saved);
    // A failed write (already logged by the store) may be retried within the same frame.
    _savedThisFrame = saved;
}

void GameValues::HandRecordTo(eng::PreferenceStore& store)
{
    store.SetString(PlayerDataKey, PlayerDataFormat::Write(_data));
    // From here the record counts as handed over, even if the write then fails; a retry therefore
    // relies on the store's own unsaved changes.
    _storedData = _data;
    _changeNoticed = false;
}

void GameValues::SaveInBackground(eng::PreferenceStore& store)
{
    // The previous write is settled first. While it is still running nothing is handed over and
    // neither countdown moves.
    switch (store.PollBackgroundSave()) {
    case eng::PreferenceStore::SaveOutcome::Running: return;
    case eng::PreferenceStore::SaveOutcome::Saved: OnSaveEnded(true); break;
    case eng::PreferenceStore::SaveOutcome::Failed: OnSaveEnded(false); break;
    case eng::PreferenceStore::SaveOutcome::None: break;
    }
    // Compared every frame, so that a change made through `Data()` is seen too; equal records
    // compare without allocating.
    if (!_changeNoticed && _data != _storedData) {
        // Later changes do not restart the countdown, so a record that changes every frame is
        // still written. At 0.1 s a frame the 0.25 s delay falls to 0.15, 0.05, then -0.05, and
        // the hand-over comes on the third frame.
        _changeNoticed = true;
        _changeDueIn = SaveDelaySeconds;
    }
    const float elapsed = eng::Time::UnscaledDeltaTime();
    _changeDueIn -= elapsed;
    _retryIn -= elapsed;
    // While saves fail, the next try waits for its retry time, however often the record changes.
    const bool due = _failedSaves > 0 ? _retryIn <= 0.0f && (_changeNoticed || store.HasUnsavedChanges())
                                      : _changeNoticed && _changeDueIn <= 0.0f;
    if (!due) {
        return;
    }
    // A retry may come without a new change; the store then already has the text and only the
    // write is repeated.
    if (_changeNoticed) {
        HandRecordTo(store);
    }
    store.SaveInBackground();
}

void GameValues::OnSaveEnded(bool saved)
{
    if (saved) {
        if (_failedSaves > 0) {
            eng::Log::Info("The player's progress is saved again");
        }
        _failedSaves = 0;
        return;
    }
    ++_failedSaves;
    _retryIn = FirstRetrySeconds;
    // The wait doubles for each failure after the first: 1, 2, 4, 8, 16 seconds. The sixth failure
    // gives 32, which is cut to 30 below; stopping at the limit also keeps the loop short however
    // many failures there are.
    for (int i = 1; i < _failedSaves && _retryIn < LongestRetrySeconds; ++i) {
        _retryIn *= 2.0f;
    }
    _retryIn = std::min(_retryIn, LongestRetrySeconds);
    // Only the first failure of a run is logged here, paired with the message once saving works
    // again.
    if (_failedSaves == 1) {
        eng::Log::Warning("The player's progress could not be saved; the game retries, less often while it keeps "
                          "failing");
    }
}

void GameValues::ResetStatics()
{
    _data = PlayerData{};
    _storedData = PlayerData{};
    _unlockedCharacters.clear();
    _loadedData = false;
    Instance.Reset();
}

void GameValues::Awake()
{
    Instance = this;
    // The three reactions capture nothing and work on the static record; `*this` is passed only as
    // the subscriber.
    Hub::LevelFinish.Subscribe(*this, [] { _data.SessionCount = SaturatingAdd(_data.SessionCount, 1); });
    Hub::LevelCompleteScreenClosed.Subscribe(*this, [] {
        const ICharacterCatalogue* catalogue = CharacterCatalogue::Current();
        if (catalogue != nullptr && catalogue->CanUnlockSomethingForCoins()) {
            _data.HasNewShopItems = true;
        }
    });
    Hub::ShowRateUs.Subscribe(*this, [](const std::string& /*reason*/) { _data.FirstRateUsShown = true; });
}

void GameValues::OnEnable()
{
    StartUpdate(*this);
}

void GameValues::OnDisable()
{
    StopUpdate(*this);
}

void GameValues::OnApplicationFocus(bool hasFocus)
{
    if (!hasFocus) {
        SaveData();
    }
}

void GameValues::OnApplicationPause(bool paused)
{
    if (paused) {
        SaveData();
    }
}

void GameValues::OnSystemUpdate(float /*deltaTime*/)
{
    // A pause or focus loss among this frame's events wrote already: that is the frame's one write.
    const bool wroteThisFrame = _savedThisFrame;
    // Cleared once per update, which opens the next frame to SaveData again. The old value is read
    // first, so that a write made earlier in this frame still holds back the background save.
    _savedThisFrame = false;
    eng::Platform* platform = GetWorld().GetPlatform();
    if (!_loadedData || wroteThisFrame || platform == nullptr) {
        return;
    }
    SaveInBackground(platform->Preferences());
}

} // namespace sightrun
