#pragma once
// One playable character, a configuration asset: its id, model template, two colours and how it
// is obtained. Outside the character catalogue it travels as an opaque record known by its `Id`.

#include "characters/CharacterPricing.h"
#include "engine/data/Asset.h"
#include "engine/math/Math.h"

#include <memory>
#include <string>

namespace eng {
class AutoRegister;
class Template;
} // namespace eng

namespace sightrun {

class CharacterData : public eng::Asset {
public:
    /// Unique, stable id; the player record keeps it as the current character and in its
    /// unlocked set.
    const std::string& Id() const { return _id; }
    /// Template of the character's model; may be null until models are authored.
    const std::shared_ptr<eng::Template>& Prefab() const { return _prefab; }
    /// The character's main colour.
    const eng::Color& Color() const { return _color; }
    /// Colour of the god-mode trail and meter for this character.
    const eng::Color& GodModeColor() const { return _godModeColor; }
    CharacterPricing Pricing() const { return _pricing; }
    /// Per-character price; the shop charges the "Character_Purchase_Cost" setting instead.
    int Cost() const { return _cost; }

    /// Also registers the `CharacterPricing` names.
    static const eng::AutoRegister Registration;

private:
    // Content fields, filled by the content loader.
    std::string _id;
    /// An authoring switch that regenerates the id when content is made; no role at run time (only
    /// the loader touches it, which clang cannot see from files that do not register the fields).
    [[maybe_unused]] bool _generateNewId = false;
    std::shared_ptr<eng::Template> _prefab;
    eng::Color _color{1.0f};
    eng::Color _godModeColor{1.0f};
    CharacterPricing _pricing = CharacterPricing::Coins;
    int _cost = 1000;
};

} // namespace sightrun
