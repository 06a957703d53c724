#pragma once
// The character catalogue in use and the current selection. One component in the game scene
// indexes the catalogue by id at its creation, restores the saved choice at its first frame and
// then serves static operations to the rest of the game: selection (announced through
// `Hub.CharacterChanged` on every call), lookup, the default-character test, the coin-unlock
// query and the default character's next colour pair. Main thread only.
//
// The queries the player record needs are also served through `CharacterCatalogue`: at its
// creation the manager installs a companion component on its object that answers them.

#include "characters/CharacterCatalogue.h"
#include "characters/CharacterData.h"
#include "characters/CharacterList.h"
#include "characters/Colors.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {
class AutoRegister;
}

namespace sightrun {

namespace detail {
/// The catalogue queries as the player record calls them, on a companion component that the
/// manager adds to its own object; each forwards to the static operation of `CharacterManager`
/// with the same name (a static and a virtual of one signature cannot share a class).
class CharacterCatalogueQueries final : public eng::Component, public ICharacterCatalogue {
public:
    const CharacterData* GetCharacterDataById(std::string_view id) const override;
    bool IsDefaultCharacter(std::string_view id) const override;
    bool CanUnlockSomethingForCoins() const override;
};
} // namespace detail

class CharacterManager final : public eng::Component {
public:
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
    };
    using Lookup = std::unordered_map<std::string, std::shared_ptr<CharacterData>, IdHash, std::equal_to<>>;

    /// The current character; null only before the component's first frame.
    static const CharacterData* CurrentCharacter() { return _currentData.get(); }
    /// Makes `data` current; a non-null one also becomes the player record's current character.
    static void SetCurrentCharacter(std::shared_ptr<CharacterData> data);

    /// Selects the catalogue entry `id` and fires `CharacterChanged`; an id not in the catalogue
    /// changes nothing and fires nothing.
    static void SetCharacter(std::string_view id);
    /// The catalogue entry with `id`, or null.
    static const CharacterData* GetCharacterDataById(std::string_view id);
    /// `id` is the catalogue's default character (false while there is no catalogue).
    static bool IsDefaultCharacter(std::string_view id);
    /// Remembers the default colour the default character wore last; (0, 0, 0, 0) means none.
    static void SetPrevCharacterColor(const eng::Color& color) { _prevCharacterColor = color; }
    /// A random entry of `DefaultColors` whose default colour differs from the remembered one.
    /// When no entry differs, an entry that does not (the only choice there is); with no entries
    /// at all, the default character's own colours.
    static Colors GetRandomColorForDefaultCharacter();
    /// The player's coins reach the "Character_Purchase_Cost" setting and some coin character is
    /// still locked. False while the monetization settings are not published.
    static bool CanUnlockSomethingForCoins();

    /// Id index of the catalogue, refilled by `InitLookup`.
    static const Lookup& CharacterLookup() { return _characterLookup; }

    /// Clears every static of the character catalogue: selection, index, catalogue, remembered
    /// colour and instance (tests).
    static void ResetStatics();

    /// Rebuilds the id index from the catalogue; a later entry with an id replaces an earlier one.
    void InitLookup();

    /// Alternative colour pairs of the default character (content); when left empty, the
    /// catalogue's own pairs are taken at creation.
    std::vector<Colors> DefaultColors;

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void Start() override;

private:
    /// Null means the default character. Fires `CharacterChanged` even when nothing changed.
    static void SetCharacter(std::shared_ptr<CharacterData> data);
    static std::shared_ptr<CharacterData> FindById(std::string_view id);

    /// The catalogue (content).
    std::shared_ptr<CharacterList> _characterList;
    std::vector<std::shared_ptr<CharacterData>> _characterDatas;

    static inline std::shared_ptr<CharacterData> _currentData;
    static inline Lookup _characterLookup;
    static inline std::shared_ptr<CharacterList> _currentList;
    static inline eng::Color _prevCharacterColor{0.0f};
    static inline eng::Ref<CharacterManager> _instance;
};

} // namespace sightrun
