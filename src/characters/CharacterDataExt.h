#pragma once
// Helpers on character records.

#include "characters/CharacterPricing.h"

#include <string_view>

namespace sightrun {

class CharacterDataExt {
public:
    CharacterDataExt() = delete;

    /// The analytics label of `pricing`: "coins", "ads", "vip", or "unknown" for any other
    /// number. Fixed strings: nothing is formatted or allocated.
    static constexpr std::string_view CachedString(CharacterPricing pricing)
    {
        switch (pricing) {
        case CharacterPricing::Coins: return "coins";
        case CharacterPricing::RewardedVideo: return "ads";
        case CharacterPricing::Vip: return "vip";
        }
        return "unknown";
    }
};

} // namespace sightrun
