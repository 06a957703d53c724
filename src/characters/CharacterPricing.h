#pragma once

namespace sightrun {

/// How a character is obtained.
enum class CharacterPricing {
    Coins = 0,
    RewardedVideo = 1,
    Vip = 2,
};

} // namespace sightrun
