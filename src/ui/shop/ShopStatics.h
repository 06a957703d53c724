#pragma once
// The one reset of the static faces of the shop.

namespace sightrun {

class ShopStatics {
public:
    ShopStatics() = delete;

    /// Clears the panel's title entries and `ShopScreen::UnlockCharacterNow` (tests call it before
    /// each case).
    static void Reset();
};

} // namespace sightrun
