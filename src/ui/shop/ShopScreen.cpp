/*
 * Runs the shop from show to hide and turns taps into spending. Awake wires the events and builds
 * the reward callbacks; the first show also runs Init, and each show then refills the panel,
 * re-checks the random-unlock button and redraws the preview. Selections and unlocks change the
 * game values first and fire CharacterShopPanel::ItemUpdated afterwards, so that listeners read
 * the new state. Video rewards take a detour: a stored callback goes out with
 * Hub::ShowRewardedVideo and does its work only when it is called back.
 */
#include "ui/shop/ShopScreen.h"

#include "characters/CharacterData.h"
#include "characters/CharacterList.h"
#include "characters/CharacterManager.h"
#include "core/Hub.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/GameValues.h"
#include "integration/AdsController.h"
#include "settings/Settings.h"
#include "settings/SettingsConst.h"
#include "ui/results/ResultsStatics.h"
#include "ui/results/VisualEffectUI.h"
#include "ui/shop/AttentionPulse.h"
#include "ui/shop/CharacterDataView.h"
#include "ui/shop/CharacterShopPanel.h"
#include "utility/SaturatingAdd.h"
#include "utility/SceneExt.h"
#include "utility/StringCache.h"

#include <vector>

namespace sightrun {

// The strings are the names under which content fills the fields, so a member can be renamed but
// its string has to stay. The tween's string has no leading underscore, unlike its member.
const eng::AutoRegister ShopScreen::Registration([] {
    eng::Register<ShopScreen>("ShopScreen")
        .Base<BaseScreen>()
        .Field("_characterList", &ShopScreen::_characterList)
        .Field("_currentDataView", &ShopScreen::_currentDataView)
        .Field("_currentModelRoot", &ShopScreen::_currentModelRoot)
        .Field("_characterShopPanel", &ShopScreen::_characterShopPanel)
        .Field("_unlockRandomButton", &ShopScreen::_unlockRandomButton)
        .Field("_unlockButtonRoot", &ShopScreen::_unlockButtonRoot)
        .Field("_unlockCostText", &ShopScreen::_unlockCostText)
        .Field("unlockRandomButtonTween", &ShopScreen::_unlockRandomButtonTween)
        .Field("_adsRewardText", &ShopScreen::_adsRewardText)
        .Field("_rewardedVideoGO", &ShopScreen::_rewardedVideoGO)
        .Field("_rewardedVideoBtn", &ShopScreen::_rewardedVideoBtn);
});

CharacterShopPanel* ShopScreen::Panel() const
{
    return _characterShopPanel.Get();
}

CharacterDataView* ShopScreen::CurrentDataView() const
{
    return _currentDataView.Get();
}

int ShopScreen::MonetizationInt(std::string_view key) const
{
    // The settings taken by Init win. Before Init, or if none were published at that moment, the
    // currently published ones are read instead, so the getters also work early.
    const std::shared_ptr<MonetizationSettings>& settings =
        _monetizationSettings ? _monetizationSettings : Settings::MonetizationSettings;
    return settings ? settings->GetInt(key) : 0;
}

int ShopScreen::PurchaseCost() const
{
    return MonetizationInt(SettingsConst::CharacterPurchaseCost);
}

int ShopScreen::AdsReward() const
{
    return MonetizationInt(SettingsConst::ShopAdsReward);
}

int ShopScreen::AdsToUnlockCharacter() const
{
    return MonetizationInt(SettingsConst::AdsToUnlockCharacter);
}

void ShopScreen::Awake()
{
    Hub::CoinsValueChanged.Subscribe(*this, [this](int /*coins*/) { CheckUnlockRandomButtonState(); });
    // The ads controller keeps a reward callback until its video ends; through a reference it does
    // nothing if the shop is gone by then.
    eng::Ref<ShopScreen> self(this);
    // The amount is read when the callback runs, not when the video is requested.
    _allocateShopReward = [self] {
        if (ShopScreen* screen = self.Get()) {
            GameValues::SetCoins(SaturatingAdd(GameValues::Coins(), screen->AdsReward()));
            VisualEffectUI::CoinsFX.Fire();
        }
    };
    // The id is read from the member when the callback runs, so OnCharacterSelected has to store
    // it before it fires the request. ItemUpdated follows the count, so a redraw finds the new
    // number.
    _incrementIdAdsCount = [self] {
        if (ShopScreen* screen = self.Get()) {
            GameValues::IncrementAdsWatched(screen->_idToIncrementViaAds, screen->AdsToUnlockCharacter(), 1);
            CharacterShopPanel::ItemUpdated.Fire(screen->_idToIncrementViaAds);
        }
    };
    CharacterShopPanel::CharacterSelected.Subscribe(*this,
                                                    [this](const CharacterData* data) { OnCharacterSelected(data); });
    if (eng::Button* button = _rewardedVideoBtn.Get()) {
        button->OnClick.Subscribe(*this, [this] {
            Hub::ShowRewardedVideo.Fire(_allocateShopReward, std::string(AdsController::PlacementGiftAds));
        });
    }
    if (eng::Button* button = _unlockRandomButton.Get()) {
        button->OnClick.Subscribe(*this, [this] { OnUnlockRandom(); });
    }
}

void ShopScreen::Init()
{
    // OnShowBegin calls this on each show; the flag keeps the settings, both texts and the panel
    // setup to the first one.
    if (_initialized) {
        return;
    }
    _initialized = true;
    _monetizationSettings = Settings::MonetizationSettings;
    if (eng::Text* text = _adsRewardText.Get()) {
        text->SetText(StringCache::CachedString(AdsReward()));
    }
    if (eng::Text* text = _unlockCostText.Get()) {
        text->SetText(StringCache::CachedString(PurchaseCost()));
    }
    if (CharacterShopPanel* panel = _characterShopPanel.Get()) {
        panel->Init();
        // Set after the panel's own Init, so a pricing group reported during that call does not
        // reach this screen.
        panel->OnScrolled = [this](CharacterPricing pricing) { ScrollerScrolledCallback(pricing); };
    } else {
        SceneExt::ComponentNotAssigned(*this);
    }
}

void ShopScreen::OnShowBegin()
{
    // The order matters: Init prepares the panel that PopulateScrollList fills, and the button
    // check then asks that panel whether its page has a character to unlock. Checking before
    // filling would judge the previous pages.
    Init();
    PopulateScrollList();
    CheckUnlockRandomButtonState();
    UpdateCurrentCharacterModel();
    // Set here from the panel's current group, so the gift is right on opening without waiting for
    // a scroll callback. Without a panel it is hidden.
    if (eng::SceneObject* gift = _rewardedVideoGO.Get()) {
        const CharacterShopPanel* panel = _characterShopPanel.Get();
        gift->SetActive(panel != nullptr && panel->PricingGroup == CharacterPricing::Coins);
    }
    GameValues::SetHasNewShopItems(false);
}

void ShopScreen::OnHideBegin()
{
    // The price badges hang on the canvas rather than on the pages, so hiding the pages alone
    // would not remove them; they return to their pool on this event.
    Hub::ShopClosed.Fire();
}

void ShopScreen::PopulateScrollList()
{
    CharacterShopPanel* panel = _characterShopPanel.Get();
    if (panel == nullptr) {
        return;
    }
    // The lists borrow plain pointers from the catalogue, which keeps ownership, so they are valid
    // only while it holds these characters. Catalogue order is kept within each group.
    std::vector<const CharacterData*> coins;
    std::vector<const CharacterData*> ads;
    std::vector<const CharacterData*> vip;
    if (_characterList) {
        for (const std::shared_ptr<CharacterData>& data : _characterList->Characters()) {
            if (!data) {
                continue;
            }
            switch (data->Pricing()) {
            case CharacterPricing::Coins: coins.push_back(data.get()); break;
            case CharacterPricing::RewardedVideo: ads.push_back(data.get()); break;
            case CharacterPricing::Vip: vip.push_back(data.get()); break;
            }
        }
    } else {
        SceneExt::ComponentNotAssigned(*this);
    }
    // Reached without a catalogue too, in which case the panel is given three empty lists.
    panel->UpdateList(coins, ads, vip);
}

void ShopScreen::CheckUnlockRandomButtonState()
{
    const CharacterShopPanel* panel = _characterShopPanel.Get();
    // The panel is tested first because the last condition dereferences it. Coins equal to the
    // price are enough: at a price of 100, a balance of 100 passes and 99 does not.
    const bool usable =
        panel != nullptr && GameValues::Coins() >= CharacterPurchaseCost() && panel->CanUnlockRandomCharacter();
    if (eng::Button* button = _unlockRandomButton.Get()) {
        button->Interactable = usable;
    }
    if (AttentionPulse* pulse = _unlockRandomButtonTween.Get()) {
        if (usable) {
            pulse->Play();
        } else {
            pulse->Rewind();
        }
    }
}

void ShopScreen::ScrollerScrolledCallback(CharacterPricing pricing)
{
    const bool coins = pricing == CharacterPricing::Coins;
    if (eng::SceneObject* root = _unlockButtonRoot.Get()) {
        root->SetActive(coins);
    }
    if (eng::SceneObject* gift = _rewardedVideoGO.Get()) {
        gift->SetActive(coins);
    }
    // On other pages the button's root is hidden, so its state can wait until a coin page comes
    // back.
    if (coins) {
        CheckUnlockRandomButtonState();
    }
}

// Does not compare the coins with the price itself. It relies on the button being interactable
// only while CheckUnlockRandomButtonState finds it usable, so another caller has to make that
// check first.
void ShopScreen::OnUnlockRandom()
{
    CharacterShopPanel* panel = _characterShopPanel.Get();
    if (panel == nullptr) {
        return;
    }
    const std::optional<std::string> id = panel->GetRandomCharacterToUnlock();
    // No id means there is nothing to unlock, and it returns before any coins are taken.
    if (!id) {
        return;
    }
    GameValues::UnlockCharacter(*id);
    GameValues::SetCoins(GameValues::Coins() - PurchaseCost());
    // Has to be set before ItemUpdated fires, because the first item view that redraws consumes
    // the flag to play its burst.
    UnlockCharacterNow = true;
    CharacterShopPanel::ItemUpdated.Fire(*id);
    if (eng::EventSystem* events = eng::EventSystem::Current()) {
        events->SetSelectedObject(nullptr);
    }
}

void ShopScreen::OnCharacterSelected(const CharacterData* data)
{
    if (data == nullptr) {
        return;
    }
    const std::string& id = data->Id();
    if (GameValues::IsCharacterUnlocked(id)) {
        if (id == GameValues::CurrentCharacter()) {
            return;
        }
        // Copied before SetCharacter replaces the current id. Both items need a redraw: the old
        // one loses its selection and the new one gains it.
        const std::string previous = GameValues::CurrentCharacter();
        CharacterManager::SetCharacter(id);
        CharacterShopPanel::ItemUpdated.Fire(previous);
        CharacterShopPanel::ItemUpdated.Fire(id);
        UpdateCurrentCharacterModel();
        return;
    }
    // A locked character with any other pricing ignores the tap, and so does a video character
    // while no rewarded video is loaded.
    if (data->Pricing() == CharacterPricing::RewardedVideo && ResultsStatics::RewardedLoaded()) {
        _idToIncrementViaAds = id;
        Hub::ShowRewardedVideo.Fire(_incrementIdAdsCount, std::string(AdsController::PlacementUnlockCharacter));
    }
}

// Runs on each show and after each change of selection. Without a model root the view is still
// given the new character but is not attached anew.
void ShopScreen::UpdateCurrentCharacterModel()
{
    CharacterDataView* view = _currentDataView.Get();
    if (view == nullptr) {
        return;
    }
    view->Init(CharacterManager::CurrentCharacter(), AdsToUnlockCharacter());
    if (eng::Transform* root = _currentModelRoot.Get()) {
        view->AttachTo(*root);
    }
    view->EnableAux();
}

} // namespace sightrun
