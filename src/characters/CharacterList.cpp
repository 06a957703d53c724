/*
 * Binds content keys to the members of the catalogue and its colour pairs, private ones included,
 * when `Registration` is constructed; the key "defaultColors" fills the public `DefaultColors`.
 */
#include "characters/CharacterList.h"

#include "engine/data/TypeRegistry.h"

namespace sightrun {

const eng::AutoRegister CharacterList::Registration([] {
    eng::Register<Colors>("Colors")
        .Field("DefaultColor", &Colors::DefaultColor)
        .Field("GodModeColor", &Colors::GodModeColor);
    eng::Register<CharacterList>("CharacterList")
        .Field("_defaultCharacter", &CharacterList::_defaultCharacter)
        .Field("_characters", &CharacterList::_characters)
        .Field("defaultColors", &CharacterList::DefaultColors);
});

} // namespace sightrun
