/*
 * Clears the shop's static state through each owner's own ResetStatics.
 */
#include "ui/shop/ShopStatics.h"

#include "ui/shop/CharacterShopPanel.h"
#include "ui/shop/ShopScreen.h"

namespace sightrun {

void ShopStatics::Reset()
{
    CharacterShopPanel::ResetStatics();
    ShopScreen::ResetStatics();
}

} // namespace sightrun
