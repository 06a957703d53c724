#pragma once
// The character shop: the characters in horizontal pages of nine (coin pages, then video pages),
// the current character above them, and three ways to spend: select an unlocked character,
// unlock a random locked character of the coin page on screen for the price, or watch a video
// (on a coin page for a coin gift, on a locked video character towards unlocking it).
//
// Each show rebuilds the pages on the first page, re-checks the buttons and shows the current
// character, and clears the lobby's new-items badge. The random-unlock button pulses while it can
// be used and rests still when it cannot.

#include "characters/CharacterPricing.h"
#include "engine/core/Object.h"
#include "ui/BaseScreen.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
class AutoRegister;
class Button;
class Text;
class Transform;
} // namespace eng

namespace sightrun {

class AttentionPulse;
class CharacterData;
class CharacterDataView;
class CharacterList;
class CharacterShopPanel;
class MonetizationSettings;

class ShopScreen : public BaseScreen {
public:
    /// The render layer of the shop's models, drawn by the interface camera.
    static constexpr std::string_view ModelLayerName = "UI";
    /// Set by a random unlock; the first item view that redraws clears it and plays the burst.
    static inline bool UnlockCharacterNow = false;

    /// The settings "Character_Purchase_Cost", "Shop_Ads_Reward" and "Ads_To_Unlock_Character"
    /// (0 while no monetization settings are published).
    int PurchaseCost() const;
    int CharacterPurchaseCost() const { return PurchaseCost(); }
    int AdsReward() const;
    int AdsToUnlockCharacter() const;

    /// Once: fetches the settings, writes the gift and the price, sets up the panel.
    void Init();
    /// Splits the catalogue into its coin, video and `Vip` characters and rebuilds the pages.
    void PopulateScrollList();
    /// The random-unlock button is usable (and pulses) exactly when the coins reach the price and
    /// the page on screen is a coin page with a locked character.
    void CheckUnlockRandomButtonState();
    /// Follows the pricing group of the page on screen: the coin page's buttons show only there.
    void ScrollerScrolledCallback(CharacterPricing pricing);
    /// Unlocks a random locked character of the page on screen for the price.
    void OnUnlockRandom();
    /// A tap on an item: selects an unlocked character, or plays a video for a locked video one.
    void OnCharacterSelected(const CharacterData* data);
    /// Shows the current character in the preview above the pages, with its auxiliary parts.
    void UpdateCurrentCharacterModel();

    CharacterShopPanel* Panel() const;
    CharacterDataView* CurrentDataView() const;

    /// Clears `UnlockCharacterNow` (tests).
    static void ResetStatics() { UnlockCharacterNow = false; }

    static const eng::AutoRegister Registration;

protected:
    /// Builds the reward callbacks and listens to the coins, the items and the two buttons.
    void Awake() override;
    void OnShowBegin() override;
    void OnHideBegin() override;

private:
    int MonetizationInt(std::string_view key) const;

    // Content fields, in the order they are registered.
    std::shared_ptr<CharacterList> _characterList;
    eng::Ref<CharacterDataView> _currentDataView;
    eng::Ref<eng::Transform> _currentModelRoot;
    eng::Ref<CharacterShopPanel> _characterShopPanel;
    eng::Ref<eng::Button> _unlockRandomButton;
    eng::Ref<eng::SceneObject> _unlockButtonRoot;
    eng::Ref<eng::Text> _unlockCostText;
    eng::Ref<AttentionPulse> _unlockRandomButtonTween;
    eng::Ref<eng::Text> _adsRewardText;
    eng::Ref<eng::SceneObject> _rewardedVideoGO;
    eng::Ref<eng::Button> _rewardedVideoBtn;

    std::shared_ptr<MonetizationSettings> _monetizationSettings;
    std::function<void()> _allocateShopReward;
    std::function<void()> _incrementIdAdsCount;
    std::string _idToIncrementViaAds;
    bool _initialized = false;
};

} // namespace sightrun
