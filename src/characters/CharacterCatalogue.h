#pragma once
// The character catalogue's static queries that other subsystems use (the player record above
// all). The catalogue component installs itself while it exists; until then, and once it is
// gone, `Current()` is null and callers skip the queries.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string_view>
#include <type_traits>

namespace sightrun {

class CharacterData;

class ICharacterCatalogue {
public:
    /// The catalogue entry with `id`, or null.
    virtual const CharacterData* GetCharacterDataById(std::string_view id) const = 0;
    /// `id` is the catalogue's default character.
    virtual bool IsDefaultCharacter(std::string_view id) const = 0;
    /// Some coin character that is still locked can be bought with the current coins.
    virtual bool CanUnlockSomethingForCoins() const = 0;

protected:
    ICharacterCatalogue() = default;
    ~ICharacterCatalogue() = default;
};

class CharacterCatalogue {
public:
    CharacterCatalogue() = delete;

    /// Serves `catalogue`'s queries until it is freed or another catalogue is installed.
    template <typename T>
    static void Install(T& catalogue)
    {
        static_assert(std::is_base_of_v<eng::Component, T> && std::is_base_of_v<ICharacterCatalogue, T>);
        _owner = eng::Ref<eng::Component>(static_cast<eng::Component&>(catalogue));
        _queries = &catalogue;
    }

    /// The installed catalogue, or null when there is none (or it was freed).
    static const ICharacterCatalogue* Current() { return _owner ? _queries : nullptr; }

    /// Forgets the installed catalogue (tests).
    static void Reset()
    {
        _owner.Reset();
        _queries = nullptr;
    }

private:
    static inline eng::Ref<eng::Component> _owner;
    static inline const ICharacterCatalogue* _queries = nullptr;
};

} // namespace sightrun
