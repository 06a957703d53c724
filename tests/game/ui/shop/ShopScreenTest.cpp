// The shop as shipped: what the random-unlock button allows, what a tap on an item does, how a
// video character counts down to its unlock, and the burst a random unlock plays.

#include "tests/game/ui/shop/ShopFixture.h"

#include "characters/CharacterModel.h"
#include "engine/core/Transform.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "settings/Settings.h"
#include "settings/SettingsConst.h"
#include "ui/GameUI.h"
#include "ui/results/VisualEffectUI.h"
#include "ui/shop/AttentionPulse.h"
#include "ui/shop/PriceOverlayUI.h"

#include <algorithm>

namespace sightrun::test {
namespace {

class ShopScreenTest : public ShopFixture {
protected:
    int Price() const { return Settings::MonetizationSettings->GetInt(SettingsConst::CharacterPurchaseCost); }
    AttentionPulse& Pulse() const { return Part<AttentionPulse>(Shop->Owner(), "Buttons/Unlock/Button"); }

    /// Whether any renderer of the item's model wears `material`.
    static bool Wears(const CharacterDataView& view, const eng::Material* material)
    {
        const CharacterModel* model = view.Model();
        EXPECT_NE(model, nullptr);
        for (const eng::Ref<eng::MeshRenderer>& renderer : model->Renderers()) {
            for (const auto& worn : renderer->SharedMaterials()) {
                // Compared by address, so a material counts only if it is the very object the
                // asset database handed out, not one that looks alike.
                if (worn.get() == material) {
                    return true;
                }
            }
        }
        return false;
    }
    static const eng::Material* LockedMaterial()
    {
        return eng::AssetDatabase::Load<eng::Material>("assets/characters/materials/Locked").get();
    }
};

struct BalanceCase {
    int Coins;
    bool Usable;
};

class ShopBalanceTest : public ShopScreenTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(ShopBalanceTest, TheRandomUnlockIsUsableFromThePriceOn)
{
    ASSERT_NO_FATAL_FAILURE(OpenShop(GetParam().Coins));
    // Stops the cases if the shipped price changes, as 499 and 500 would then no longer mark the
    // border.
    ASSERT_EQ(Price(), 500) << "the cases are written for the shipped price";
    EXPECT_EQ(UnlockButton().Interactable, GetParam().Usable);
    EXPECT_EQ(Pulse().IsPlaying(), GetParam().Usable);
    if (!GetParam().Usable) {
        EXPECT_EQ(UnlockButton().GetTransform().LocalScale(), eng::Vec3(1.0f)) << "the pulse rests at its start";
    }
}

INSTANTIATE_TEST_SUITE_P(Balances, ShopBalanceTest,
                         ::testing::Values(BalanceCase{499, false}, BalanceCase{500, true}, BalanceCase{0, false}));

TEST_F(ShopScreenTest, ACoinGiftThatReachesThePriceTurnsTheButtonOnAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(OpenShop(0));
    GameValues::SetCoins(Price());
    ASSERT_TRUE(UnlockButton().Interactable);
    const int gift = Settings::MonetizationSettings->GetInt(SettingsConst::ShopAdsReward);
    // The balance is set so that one gift brings it back exactly to the price: with a price of 500
    // and a gift of 50, 450 + 50 = 500.
    GameValues::SetCoins(Price() - gift);
    ASSERT_FALSE(UnlockButton().Interactable) << "a lower balance turns it off at once";
    // Gives the stopped pulse some frames to show that it no longer moves the button away from its
    // resting scale.
    Step(10);
    EXPECT_EQ(UnlockButton().GetTransform().LocalScale(), eng::Vec3(1.0f));

    Part<eng::Button>(Shop->Owner(), "Buttons/Gift").Press();
    ASSERT_EQ(Placements, std::vector<std::string>{"gift_ads"});
    Rewards.back()(); // no frame in between: the balance's signal re-checks the button
    EXPECT_EQ(GameValues::Coins(), Price());
    EXPECT_TRUE(UnlockButton().Interactable);
    EXPECT_TRUE(Pulse().IsPlaying());
    // The pulse starts from the resting scale of 1, so some frames must pass before a difference
    // can be seen.
    Step(15);
    EXPECT_NE(UnlockButton().GetTransform().LocalScale(), eng::Vec3(1.0f)) << "the button pulses";
}

TEST_F(ShopScreenTest, APageWhoseCoinCharactersAreAllUnlockedOffersNoRandomUnlock)
{
    // Far above the price, so that only the state of the page can turn the button off.
    ASSERT_NO_FATAL_FAILURE(OpenShop(100000));
    // `LockedOn` returns its own list, so unlocking inside the loop does not disturb it.
    for (const std::string& id : LockedOn(0)) {
        GameValues::UnlockCharacter(id);
    }
    // Rules out a check over the whole catalogue: with something locked on page 1, the button may
    // only go off because of page 0.
    ASSERT_FALSE(LockedOn(1).empty()) << "another coin page still has locked characters";
    ASSERT_EQ(Panel().Pages[1].CharacterPricing, CharacterPricing::Coins);
    // Asks for the check directly, after the unlocks went through `GameValues`; the page change
    // further down has to bring the button back without this call.
    Shop->CheckUnlockRandomButtonState();
    EXPECT_FALSE(UnlockButton().Interactable);
    EXPECT_FALSE(Pulse().IsPlaying());

    ShowPage(1);
    EXPECT_EQ(Panel().CurrentCellIndex(), 1);
    EXPECT_TRUE(UnlockButton().Interactable) << "the second coin page has something to unlock";
}

TEST_F(ShopScreenTest, ARandomUnlockChargesThePriceAndUnlocksOneCharacterOfThePageWithOneBurst)
{
    ASSERT_NO_FATAL_FAILURE(OpenShop(1000));
    // Taken before the press, since the draw is random and the unlocked id can only be recognised
    // by comparing with this list.
    const std::vector<std::string> lockedBefore = LockedOn(0);
    ASSERT_FALSE(lockedBefore.empty());
    std::vector<eng::Transform*> bursts;
    // Subscribed before the press, so that every burst it asks for is recorded with its place.
    Keep(VisualEffectUI::UnlockCharacterFX.Subscribe([&](eng::Transform* at) { bursts.push_back(at); }));
    std::vector<std::string> updated;
    Keep(CharacterShopPanel::ItemUpdated.Subscribe([&](const std::string& id) { updated.push_back(id); }));
    const std::string current = GameValues::CurrentCharacter();

    UnlockButton().Press();
    Step();

    EXPECT_EQ(GameValues::Coins(), 1000 - Price());
    const std::vector<std::string> lockedAfter = LockedOn(0);
    ASSERT_EQ(lockedAfter.size() + 1, lockedBefore.size());
    ASSERT_EQ(updated.size(), 1u);
    const std::string& unlocked = updated[0];
    EXPECT_NE(std::find(lockedBefore.begin(), lockedBefore.end(), unlocked), lockedBefore.end());
    EXPECT_TRUE(GameValues::IsCharacterUnlocked(unlocked));
    EXPECT_EQ(GameValues::CurrentCharacter(), current) << "the new character is not selected";

    CharacterDataView* item = Item(unlocked);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(bursts.size(), 1u) << "exactly one item plays the burst";
    EXPECT_EQ(bursts[0], &item->GetTransform()) << "at the unlocked item";
    // The flag must be down again once the item has redrawn, before the further redraw below.
    EXPECT_FALSE(ShopScreen::UnlockCharacterNow);
    EXPECT_FALSE(Wears(*item, LockedMaterial())) << "it redraws in its own materials";

    // Redraws after it play nothing more.
    CharacterShopPanel::ItemUpdated.Fire(lockedAfter.empty() ? unlocked : lockedAfter[0]);
    EXPECT_EQ(bursts.size(), 1u);
}

TEST_F(ShopScreenTest, TappingTheCurrentCharacterChangesNothingAndAnotherMovesTheMarks)
{
    ASSERT_NO_FATAL_FAILURE(OpenShop(0));
    const CharacterData* current = CharacterManager::CurrentCharacter();
    ASSERT_NE(current, nullptr);
    const std::string oldId = current->Id();
    // Another unlocked character of the first page.
    const CharacterData* other = nullptr;
    // Takes the first character of the page that is not the current one, locked or not; the test
    // then unlocks it itself so that the tap can select it.
    for (const CharacterData* data : Panel().Pages[0].CharacterDataList) {
        if (data->Id() != oldId) {
            other = data;
            break;
        }
    }
    ASSERT_NE(other, nullptr);
    GameValues::UnlockCharacter(other->Id());
    CharacterDataView* oldItem = Item(oldId);
    CharacterDataView* newItem = Item(other->Id());
    ASSERT_NE(oldItem, nullptr);
    ASSERT_NE(newItem, nullptr);
    ASSERT_TRUE(oldItem->IsSelectedShown());
    ASSERT_EQ(oldItem->ModelRoot()->LocalPosition(), CharacterDataView::SelectedRaise);
    // A different pointer after the tap would mean that the preview had been given another model.
    const CharacterModel* oldPreview = Shop->CurrentDataView()->Model();

    // Cleared, so that signals from opening the shop are not counted as an answer to the taps.
    Trace.Lines.clear();
    oldItem->OnPointerClick({});
    Step();
    EXPECT_TRUE(Trace.Of("CharacterChanged").empty());
    EXPECT_EQ(Shop->CurrentDataView()->Model(), oldPreview) << "the preview is left alone";

    newItem->OnPointerClick({});
    Step();
    const std::vector<TracedSignal> changed = Trace.Of("CharacterChanged");
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_NE(changed[0].Payload.find(other->Id()), std::string::npos) << changed[0].Payload;
    EXPECT_EQ(GameValues::CurrentCharacter(), other->Id());
    EXPECT_FALSE(oldItem->IsSelectedShown());
    EXPECT_TRUE(newItem->IsSelectedShown());
    EXPECT_EQ(oldItem->ModelRoot()->LocalPosition(), eng::Vec3(0.0f));
    // Written as numbers where the earlier check uses `SelectedRaise`, so a change to that
    // constant shows up here.
    EXPECT_EQ(newItem->ModelRoot()->LocalPosition(), eng::Vec3(0.0f, 0.6f, 0.0f));
    EXPECT_EQ(Shop->CurrentDataView()->Data(), other);
}

TEST_F(ShopScreenTest, AVideoCharacterCountsDownItsBadgeAndUnlocksOnTheLastVideo)
{
    ASSERT_NO_FATAL_FAILURE(OpenShop(0));
    const int required = Settings::MonetizationSettings->GetInt(SettingsConst::AdsToUnlockCharacter);
    ASSERT_EQ(required, 3) << "the case is written for the shipped count";
    // Finds the first video page by its pricing, so the test does not depend on how many coin
    // pages the catalogue fills.
    const auto video = std::find_if(Panel().Pages.begin(), Panel().Pages.end(), [](const DynamicPurchaseData& page) {
        return page.CharacterPricing == CharacterPricing::RewardedVideo;
    });
    ASSERT_NE(video, Panel().Pages.end());
    const auto index = static_cast<int>(video - Panel().Pages.begin());
    const std::string id = video->CharacterDataList.at(0)->Id();
    // One of the three videos is counted as watched before the page is shown, so the badge has to
    // start at 3 - 1 = 2; the two taps below take it to 1 and then to the unlock.
    GameValues::IncrementAdsWatched(id, required, 1);
    ShowPage(index);
    ASSERT_EQ(Panel().CurrentCellIndex(), index);
    EXPECT_FALSE(Child(Shop->Owner(), "Buttons/Unlock").ActiveSelf());
    EXPECT_FALSE(Child(Shop->Owner(), "Buttons/Gift").ActiveSelf());

    CharacterDataView* item = Item(id);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->PriceOverlay(), nullptr);
    EXPECT_EQ(item->PriceOverlay()->AdsText()->GetText(), "2");
    EXPECT_TRUE(Wears(*item, LockedMaterial()));
    // The badge is drawn (under the canvas, not the item) over its point of the item.
    const eng::SceneObject& badge = item->PriceOverlay()->Owner();
    EXPECT_TRUE(badge.ActiveInHierarchy());
    EXPECT_EQ(badge.Parent(), &GameUI::CanvasTrm->Owner()) << "drawn by the interface, over the pages";
    // The badge hangs under the canvas, so it does not move with the item by itself; the two
    // centres are compared on screen, with half a pixel of tolerance.
    const eng::Vec2 badgeAt = badge.GetComponent<eng::RectTransform>()->ScreenRect().Center();
    const eng::Vec2 pointAt = Part<eng::RectTransform>(item->Owner(), "BadgePoint").ScreenRect().Center();
    EXPECT_NEAR(badgeAt.x, pointAt.x, 0.5f);
    EXPECT_NEAR(badgeAt.y, pointAt.y, 0.5f);

    item->OnPointerClick({});
    // Compared as a whole list: one tap must ask for one video and no more.
    ASSERT_EQ(Placements, std::vector<std::string>{"unlock_character"});
    FinishVideo();
    EXPECT_EQ(item->PriceOverlay()->AdsText()->GetText(), "1");
    EXPECT_FALSE(GameValues::IsCharacterUnlocked(id));

    // The third and last video: the badge is not set to 0 but removed, and the character does not
    // become the current one.
    item->OnPointerClick({});
    FinishVideo();
    EXPECT_TRUE(GameValues::IsCharacterUnlocked(id));
    EXPECT_EQ(item->PriceOverlay(), nullptr) << "no badge once unlocked";
    EXPECT_FALSE(Wears(*item, LockedMaterial())) << "its own materials";
    EXPECT_NE(GameValues::CurrentCharacter(), id) << "unlocking does not select";
}

TEST_F(ShopScreenTest, ALockedCoinCharacterTappedDoesNothingAndAVideoOneWaitsForAReadyVideo)
{
    ASSERT_NO_FATAL_FAILURE(OpenShop(0));
    const std::vector<std::string> locked = LockedOn(0);
    ASSERT_FALSE(locked.empty());
    // A tap on a locked coin character must not ask for a video, although videos are ready at this
    // point.
    Item(locked[0])->OnPointerClick({});
    EXPECT_TRUE(Placements.empty());

    // Replaces the fixture's always-ready answer, so the tap on a video character must not lead to
    // a request.
    ResultsStatics::IsRewardedLoaded = [] { return false; };
    const DynamicPurchaseData& last = Panel().Pages.back();
    ASSERT_EQ(last.CharacterPricing, CharacterPricing::RewardedVideo);
    // `Item` searches only the pages in use, so the video page is brought on screen before its
    // first character is looked up.
    ShowPage(static_cast<int>(Panel().Pages.size()) - 1);
    Item(last.CharacterDataList.at(0)->Id())->OnPointerClick({});
    EXPECT_TRUE(Placements.empty());
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

} // namespace
} // namespace sightrun::test
