#include "game/GameValues.h"

#include "characters/CharacterCatalogue.h"
#include "core/AchievementData.h"
#include "core/Hub.h"
#include "core/UpdateManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "game/PlayerDataFormat.h"
#include "utility/SaturatingAdd.h"

#include <algorithm>

namespace sightrun {
namespace {

bool Contains(const std::vector<std::string>& ids, std::string_view id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

const eng::AutoRegister GameValues::Registration([] { eng::Register<GameValues>("GameValues"); });

void GameValues::LoadData(eng::PreferenceStore& store)
{
    if (_loadedData) {
        return;
    }
    _loadedData = true;

    const std::optional<std::string> text = store.GetString(PlayerDataKey);
    if (!text || text->empty()) {
        _data = PlayerData{};
        return;
    }
    std::string error;
    if (std::optional<PlayerData> data = PlayerDataFormat::Read(*text, error)) {
        _data = std::move(*data);
    } else {
        // The copy reaches the disk in the same save that overwrites the original.
        store.SetString(UnreadableDataKey, *text);
        eng::Log::Warning("The player record could not be read ({}); playing on a new record, the old text is "
                          "kept under \"{}\"",
                          error, UnreadableDataKey);
        _data = PlayerData{};
    }
    _unlockedCharacters.insert(_data.UnlockedCharacters.begin(), _data.UnlockedCharacters.end());
}

void GameValues::SetCoins(int value)
{
    _data.Coins = value;
    Hub::CoinsValueChanged.Fire(value);
}

void GameValues::IncrementLevel()
{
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
    if (_unlockedCharacters.find(characterId) != _unlockedCharacters.end()) {
        return true;
    }
    const ICharacterCatalogue* catalogue = CharacterCatalogue::Current();
    return catalogue != nullptr && catalogue->IsDefaultCharacter(characterId);
}

void GameValues::UnlockCharacter(const std::string& characterId)
{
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
    const std::size_t index = static_cast<std::size_t>(it - entries.begin());
    const int count = it != entries.end() ? SaturatingAdd(it->WatchedCount, counter) : counter;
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
    if (!_loadedData || _savedThisFrame) {
        return;
    }
    eng::Platform* platform = GetWorld().GetPlatform();
    if (platform == nullptr) {
        return;
    }
    eng::PreferenceStore& store = platform->Preferences();
    store.SetString(PlayerDataKey, PlayerDataFormat::Write(_data));
    // A failed write (already logged by the store) may be retried within the same frame.
    _savedThisFrame = store.Save();
}

void GameValues::ResetStatics()
{
    _data = PlayerData{};
    _unlockedCharacters.clear();
    _loadedData = false;
    Instance.Reset();
}

void GameValues::Awake()
{
    Instance = this;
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
    _savedThisFrame = false;
}

} // namespace sightrun
