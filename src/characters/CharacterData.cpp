/*
 * Makes the character asset and its pricing names known to the type registry during static
 * initialisation, tying each content key to a member.
 */
#include "characters/CharacterData.h"

#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"

namespace sightrun {

// The lambda initialises a static member of the class, which is what lets it name the private
// fields; a free function would need friendship.
const eng::AutoRegister CharacterData::Registration([] {
    eng::RegisterEnum<CharacterPricing>("CharacterPricing", {{"Coins", CharacterPricing::Coins},
                                                             {"RewardedVideo", CharacterPricing::RewardedVideo},
                                                             {"Vip", CharacterPricing::Vip}});
    eng::Register<CharacterData>("CharacterData")
        .Field("_id", &CharacterData::_id)
        .Field("_generateNewId", &CharacterData::_generateNewId)
        .Field("_prefab", &CharacterData::_prefab)
        .Field("_color", &CharacterData::_color)
        .Field("_godModeColor", &CharacterData::_godModeColor)
        .Field("_pricing", &CharacterData::_pricing)
        .Field("_cost", &CharacterData::_cost);
});

} // namespace sightrun
