#pragma once
// One playable character, a configuration asset. Outside the character catalogue it travels as
// an opaque record known by its `Id`.

#include "engine/data/Asset.h"

#include <string>

namespace sightrun {

class CharacterData : public eng::Asset {
public:
    const std::string& Id() const { return _id; }

    std::string _id;
};

} // namespace sightrun
