#pragma once
// How the shop titles a pricing group (content): the title's background and text colours and its
// text. The background colour also marks the selected item of that group.

#include "characters/CharacterPricing.h"
#include "engine/math/Math.h"

#include <string>

namespace sightrun {

struct ScrollTitleData {
    ::sightrun::CharacterPricing CharacterPricing = ::sightrun::CharacterPricing::Coins;
    eng::Color Color{1.0f};
    eng::Color TextColor{1.0f};
    std::string TitleStr;
};

} // namespace sightrun
