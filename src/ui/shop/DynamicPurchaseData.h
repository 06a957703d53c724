#pragma once
// One page of the character shop: the characters it shows, in catalogue order, all of one pricing
// group. The characters are catalogue entries, owned by the character list the shop reads, which
// outlives every page made from it.

#include "characters/CharacterPricing.h"

#include <vector>

namespace sightrun {

class CharacterData;

struct DynamicPurchaseData {
    /// At most the panel's characters per page.
    std::vector<const CharacterData*> CharacterDataList;
    ::sightrun::CharacterPricing CharacterPricing = ::sightrun::CharacterPricing::Coins;
};

} // namespace sightrun
