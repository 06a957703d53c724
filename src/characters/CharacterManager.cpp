/*
 * Keeps the catalogue, its id index and the selection in statics, which a scene component fills in
 * two steps. `Awake` publishes the instance and the catalogue, builds the index and installs the
 * query component; `Start` then resolves the saved id through that index. Both `SetCharacter`
 * overloads go through `SetCurrentCharacter`, which updates the player record before the signal
 * fires. The random colour pick only reads the remembered colour, so a caller has to report each
 * worn colour through `SetPrevCharacterColor`.
 */
#include "characters/CharacterManager.h"

#include "core/Hub.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "game/GameValues.h"
#include "settings/Settings.h"
#include "settings/SettingsConst.h"
#include "utility/SceneExt.h"

namespace sightrun {
namespace {

// Compares squared distance over all channels, alpha included: 1e-10 is a distance of 0.00001.
// Rounding noise counts as equal, while one 8-bit step in a channel (about 0.004, squared
// 0.000015) counts as different.
bool SameColor(const eng::Color& a, const eng::Color& b)
{
    const eng::Color d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

} // namespace

const eng::AutoRegister CharacterManager::Registration([] {
    eng::Register<CharacterManager>("CharacterManager")
        .Field("_characterList", &CharacterManager::_characterList)
        .Field("defaultColors", &CharacterManager::DefaultColors);
});

namespace detail {

const CharacterData* CharacterCatalogueQueries::GetCharacterDataById(std::string_view id) const
{
    return CharacterManager::GetCharacterDataById(id);
}

bool CharacterCatalogueQueries::IsDefaultCharacter(std::string_view id) const
{
    return CharacterManager::IsDefaultCharacter(id);
}

bool CharacterCatalogueQueries::CanUnlockSomethingForCoins() const
{
    return CharacterManager::CanUnlockSomethingForCoins();
}

} // namespace detail

void CharacterManager::SetCurrentCharacter(std::shared_ptr<CharacterData> data)
{
    _currentData = std::move(data);
    if (_currentData) {
        GameValues::SetCurrentCharacter(_currentData->Id());
    }
}

void CharacterManager::SetCharacter(std::string_view id)
{
    if (std::shared_ptr<CharacterData> data = FindById(id)) {
        SetCharacter(std::move(data));
    }
}

const CharacterData* CharacterManager::GetCharacterDataById(std::string_view id)
{
    // The temporary pointer ends here, but the index still shares ownership, so the result stays
    // valid at least until the index is refilled or cleared.
    return FindById(id).get();
}

bool CharacterManager::IsDefaultCharacter(std::string_view id)
{
    return _currentList && _currentList->DefaultCharacter() && _currentList->DefaultCharacter()->Id() == id;
}

Colors CharacterManager::GetRandomColorForDefaultCharacter()
{
    const std::vector<Colors>* entries = _instance ? &_instance->DefaultColors : nullptr;
    if (entries == nullptr || entries->empty()) {
        // With a temporary as its other branch the conditional yields a value, not a reference
        // into the catalogue; binding it here extends its life to the end of the block.
        const std::shared_ptr<CharacterData>& fallback =
            _currentList ? _currentList->DefaultCharacter() : std::shared_ptr<CharacterData>();
        return fallback ? Colors(fallback->Color(), fallback->GodModeColor()) : Colors();
    }
    // One draw among the entries that differ from the last colour: the same choice as drawing
    // again until one differs, but it ends also when none differs.
    int candidates = 0;
    for (const Colors& entry : *entries) {
        candidates += SameColor(entry.DefaultColor, _prevCharacterColor) ? 0 : 1;
    }
    if (candidates == 0) {
        return (*entries)[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(entries->size())))];
    }
    // Counts down over differing entries only. With colours A, B, C and B remembered, `candidates`
    // is 2; a `pick` of 1 drops to 0 at A, skips B without counting, and returns C.
    int pick = eng::Random::Range(0, candidates);
    for (const Colors& entry : *entries) {
        if (!SameColor(entry.DefaultColor, _prevCharacterColor) && pick-- == 0) {
            return entry;
        }
    }
    return entries->front(); // not reached: `pick` is below the number of candidates
}

bool CharacterManager::CanUnlockSomethingForCoins()
{
    const auto& settings = Settings::MonetizationSettings;
    if (!settings) {
        return false;
    }
    if (GameValues::Coins() < settings->GetInt(SettingsConst::CharacterPurchaseCost)) {
        return false;
    }
    for (const auto& [id, data] : _characterLookup) {
        // `data` needs no null check, because `InitLookup` leaves null entries out of the index.
        if (data->Pricing() == CharacterPricing::Coins && !GameValues::IsCharacterUnlocked(id)) {
            return true;
        }
    }
    return false;
}

void CharacterManager::ResetStatics()
{
    _currentData.reset();
    _characterLookup.clear();
    _currentList.reset();
    _prevCharacterColor = eng::Color(0.0f);
    _instance.Reset();
}

void CharacterManager::InitLookup()
{
    // Cleared before the check, so a missing catalogue leaves an empty index, not the entries of
    // an earlier one.
    _characterLookup.clear();
    _characterDatas.clear();
    if (!_characterList) {
        eng::Log::Error("{}_characterList not assigned", SceneExt::ComponentName(*this));
        return;
    }
    _characterDatas = _characterList->Characters();
    for (const std::shared_ptr<CharacterData>& data : _characterDatas) {
        if (data) {
            _characterLookup.insert_or_assign(data->Id(), data);
        }
    }
}

void CharacterManager::Awake()
{
    _instance = this;
    _currentList = _characterList;
    if (DefaultColors.empty() && _characterList) {
        DefaultColors = _characterList->DefaultColors;
    }
    InitLookup();
    CharacterCatalogue::Install(Owner().AddComponent<detail::CharacterCatalogueQueries>());
}

void CharacterManager::Start()
{
    const std::string& savedId = GameValues::CurrentCharacter();
    // An unknown saved id gives null here and so selects the default character, whereas the public
    // overload taking an id would leave the selection unset.
    SetCharacter(savedId.empty() ? std::shared_ptr<CharacterData>() : FindById(savedId));
}

void CharacterManager::SetCharacter(std::shared_ptr<CharacterData> data)
{
    if (!data && _currentList) {
        data = _currentList->DefaultCharacter();
    }
    SetCurrentCharacter(std::move(data));
    Hub::CharacterChanged.Fire(CurrentCharacter());
}

std::shared_ptr<CharacterData> CharacterManager::FindById(std::string_view id)
{
    const auto it = _characterLookup.find(id);
    return it != _characterLookup.end() ? it->second : nullptr;
}

} // namespace sightrun
