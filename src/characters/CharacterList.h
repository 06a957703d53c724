#pragma once
// The character catalogue, a configuration asset: the character everybody owns, every character
// in shop order, and the default character's alternative colour pairs authored with them.

#include "characters/CharacterData.h"
#include "characters/Colors.h"
#include "engine/data/Asset.h"

#include <memory>
#include <vector>

namespace eng {
class AutoRegister;
}

namespace sightrun {

class CharacterList : public eng::Asset {
public:
    /// Owned by everybody; the fallback of every failed lookup.
    const std::shared_ptr<CharacterData>& DefaultCharacter() const { return _defaultCharacter; }
    /// Every character in shop order; lookups by id search only these.
    const std::vector<std::shared_ptr<CharacterData>>& Characters() const { return _characters; }

    /// Colour pairs the default character may wear; used by a `CharacterManager` whose own
    /// `DefaultColors` are empty.
    std::vector<Colors> DefaultColors;

    /// Also registers the `Colors` record.
    static const eng::AutoRegister Registration;

private:
    std::shared_ptr<CharacterData> _defaultCharacter;
    std::vector<std::shared_ptr<CharacterData>> _characters;
};

} // namespace sightrun
