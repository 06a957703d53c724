#pragma once
// The shop as the game ships it, opened from the real main scene with a chosen balance, and the
// means to find its pages and items, press its buttons and play its videos.

#include "tests/game/ui/lobby/LobbyFixture.h"

#include "characters/CharacterData.h"
#include "characters/CharacterManager.h"
#include "core/NonAllocTuple.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/ScrollRect.h"
#include "game/GameValues.h"
#include "ui/results/ResultsStatics.h"
#include "ui/shop/CharacterDataView.h"
#include "ui/shop/CharacterShopPanel.h"
#include "ui/shop/PriceGroupView.h"
#include "ui/shop/ShopScreen.h"

#include <functional>
#include <string>
#include <vector>

namespace sightrun::test {

class ShopFixture : public LobbyFixture {
protected:
    ShopFixture()
    {
        // Videos are always ready; the test plays them by running the reward it was handed.
        ResultsStatics::IsRewardedLoaded = [] { return true; };
        Keep(Hub::ShowRewardedVideo.Subscribe([this](const NonAllocTuple<std::function<void()>, std::string>& ask) {
            Rewards.push_back(ask.X1);
            Placements.push_back(ask.X2);
        }));
    }

    /// The game at its lobby, then the shop shown with `coins`.
    void OpenShop(int coins)
    {
        StartGame();
        GameValues::SetCoins(coins);
        Shop = dynamic_cast<ShopScreen*>(UIManager::ShowScreen(EScreenType::ShopScreen));
        ASSERT_NE(Shop, nullptr);
        Step();
        ASSERT_TRUE(Errors.empty()) << Errors.front();
    }

    CharacterShopPanel& Panel() const { return *Shop->Panel(); }
    eng::ScrollList& List() const { return *Panel().Scroller(); }

    /// The page view shown for page `index`, or null.
    PriceGroupView* Page(int index) const
    {
        return dynamic_cast<PriceGroupView*>(List().GetCellViewAtDataIndex(index));
    }

    /// The item view of the character `id` on any page in use, or null.
    CharacterDataView* Item(const std::string& id) const
    {
        for (const eng::Ref<eng::ScrollCellView>& cell : List().ActiveCellViews()) {
            if (const auto* page = dynamic_cast<PriceGroupView*>(cell.Get())) {
                for (const eng::Ref<CharacterDataView>& view : page->CharacterViews()) {
                    if (view && view->Data() != nullptr && view->Data()->Id() == id) {
                        return view.Get();
                    }
                }
            }
        }
        return nullptr;
    }

    eng::Button& UnlockButton() const { return Part<eng::Button>(Shop->Owner(), "Buttons/Unlock/Button"); }

    /// Ids of the characters of page `index` that the player has not unlocked.
    std::vector<std::string> LockedOn(int index) const
    {
        std::vector<std::string> locked;
        for (const CharacterData* data : Panel().Pages.at(static_cast<std::size_t>(index)).CharacterDataList) {
            if (!GameValues::IsCharacterUnlocked(data->Id())) {
                locked.push_back(data->Id());
            }
        }
        return locked;
    }

    /// Scrolls the list so that page `index` rests on screen, and lets it settle.
    void ShowPage(int index)
    {
        List().SetScrollPosition(static_cast<float>(index) * Panel().GetCellViewSize(List(), index));
        Step(30);
    }

    /// Plays the last video asked for to its end: its reward runs.
    void FinishVideo()
    {
        ASSERT_FALSE(Rewards.empty());
        Rewards.back()();
        Step();
    }

    ShopScreen* Shop = nullptr;
    std::vector<std::function<void()>> Rewards;
    std::vector<std::string> Placements;
};

} // namespace sightrun::test
