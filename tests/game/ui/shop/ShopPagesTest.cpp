// How the shop cuts the catalogue into pages, how a page fills its slots, and that paging through
// the shop allocates nothing once the pools are warm.

#include "tests/game/ui/shop/ShopFixture.h"

#include "characters/CharacterList.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/ui/Text.h"
#include "tests/support/AllocationCounter.h"
#include "ui/paging/PageIndicator.h"
#include "ui/shop/EmptyItem.h"

#include <memory>
#include <string>
#include <vector>

namespace sightrun::test {
namespace {

/// Page sizes for `count` characters, `perPage` a page, the last page taking the rest.
std::vector<std::size_t> Cut(std::size_t count, std::size_t perPage)
{
    // Round brackets matter: they make `count / perPage` entries of value `perPage`, where braces
    // would make a list of two numbers. 20 by 9 gives {9, 9} and then a rest of 2; 18 by 9 gives
    // {9, 9} with no empty page after it, and 0 gives no page. `perPage` must not be 0.
    std::vector<std::size_t> sizes(count / perPage, perPage);
    if (count % perPage != 0) {
        sizes.push_back(count % perPage);
    }
    return sizes;
}

// Reduces the pages to their item counts, so that one comparison covers their number, sizes and
// order.
std::vector<std::size_t> SizesOf(const std::vector<DynamicPurchaseData>& pages)
{
    std::vector<std::size_t> sizes;
    for (const DynamicPurchaseData& page : pages) {
        sizes.push_back(page.CharacterDataList.size());
    }
    return sizes;
}

// One catalogue to cut: 20 coin and 7 video characters at 9 a page must give 9, 9, 2 and 7, since
// the two groups must not share a page.
struct PagingCase {
    int Coins;
    int Videos;
    int PerPage;
    std::vector<std::size_t> Sizes; ///< coin pages, then video pages
};

class ShopPagingTest : public ShopFixture, public ::testing::WithParamInterface<PagingCase> {
protected:
    /// `count` characters priced `pricing`, made as content makes them.
    std::vector<const CharacterData*> Make(int count, CharacterPricing pricing)
    {
        std::vector<const CharacterData*> made;
        for (int i = 0; i < count; ++i) {
            auto data = std::make_shared<CharacterData>();
            // The pricing's number goes in front, so ids stay distinct between groups that both
            // count from 0.
            ContentField<std::string>(*data, "_id") =
                std::to_string(static_cast<int>(pricing)) + "-" + std::to_string(i);
            ContentField<CharacterPricing>(*data, "_pricing") = pricing;
            made.push_back(data.get());
            _owned.push_back(std::move(data));
        }
        return made;
    }

private:
    // Keeps the characters alive for the whole test, because `Make` hands out plain pointers only.
    std::vector<std::shared_ptr<CharacterData>> _owned;
};

TEST_P(ShopPagingTest, CoinPagesComeFirstAndEachGroupEndsWithItsRest)
{
    const PagingCase& c = GetParam();
    eng::SceneObject& object = GameScene->CreateObject("Panel");
    object.SetActive(false);
    auto& panel = object.AddComponent<CharacterShopPanel>();
    ContentField<int>(panel, "_itemsPerCell") = c.PerPage;
    object.SetActive(true);
    std::vector<CharacterPricing> reported;
    // Set before `UpdateList`, so that the report made during the first fill is caught.
    panel.OnScrolled = [&](CharacterPricing pricing) { reported.push_back(pricing); };

    // Each case also passes four Vip characters; they appear in no expected size, so a page made
    // for them fails the check.
    panel.UpdateList(Make(c.Coins, CharacterPricing::Coins), Make(c.Videos, CharacterPricing::RewardedVideo),
                     Make(4, CharacterPricing::Vip));

    EXPECT_EQ(SizesOf(panel.Pages), c.Sizes);
    // The index where the video pages begin: 20 coins at 9 a page make three, so pages 0 to 2 must
    // be coin pages and page 3 a video page. Without coins it is 0 and every page must be a video
    // page.
    const std::size_t coinPages = Cut(static_cast<std::size_t>(c.Coins), static_cast<std::size_t>(c.PerPage)).size();
    for (std::size_t i = 0; i < panel.Pages.size(); ++i) {
        const CharacterPricing expected = i < coinPages ? CharacterPricing::Coins : CharacterPricing::RewardedVideo;
        EXPECT_EQ(panel.Pages[i].CharacterPricing, expected) << "page " << i;
        for (const CharacterData* data : panel.Pages[i].CharacterDataList) {
            EXPECT_EQ(data->Pricing(), expected) << data->Id();
        }
    }
    // Expected in every case, also without a coin page: the panel starts in the coin group,
    // reports it once and stands at index 0, even when there are no pages.
    EXPECT_EQ(panel.PricingGroup, CharacterPricing::Coins);
    EXPECT_EQ(reported, std::vector<CharacterPricing>{CharacterPricing::Coins});
    EXPECT_EQ(panel.CurrentCellIndex(), 0);
}

// Besides the mixed case: groups that fill their page exactly, no coins, no videos with a rest of
// one, nothing at all, and one character a page.
INSTANTIATE_TEST_SUITE_P(Groups, ShopPagingTest,
                         ::testing::Values(PagingCase{20, 7, 9, {9, 9, 2, 7}}, PagingCase{9, 9, 9, {9, 9}},
                                           PagingCase{0, 7, 9, {7}}, PagingCase{10, 0, 9, {9, 1}},
                                           PagingCase{0, 0, 9, {}}, PagingCase{2, 3, 1, {1, 1, 1, 1, 1}}));

class ShopPagesTest : public ShopFixture {};

TEST_F(ShopPagesTest, TheShippedCatalogueFillsCoinPagesThenVideoPagesWithADotEachAndNoVip)
{
    // A failed `ASSERT_` inside `OpenShop` only leaves that function; the wrapper ends the test
    // here as well.
    ASSERT_NO_FATAL_FAILURE(OpenShop(0));
    const auto list = eng::AssetDatabase::Load<CharacterList>("assets/characters/CharacterList");
    std::size_t coins = 0;
    std::size_t videos = 0;
    std::vector<std::string> vip;
    for (const auto& data : list->Characters()) {
        coins += data->Pricing() == CharacterPricing::Coins ? 1 : 0;
        videos += data->Pricing() == CharacterPricing::RewardedVideo ? 1 : 0;
        if (data->Pricing() == CharacterPricing::Vip) {
            vip.push_back(data->Id());
        }
    }
    ASSERT_GT(coins, 18u) << "the catalogue fills two coin pages and part of a third";
    ASSERT_FALSE(vip.empty()) << "the catalogue has a Vip character to leave out";
    // Cut apart and then joined, because the rest of the coins is not topped up with videos.
    std::vector<std::size_t> expected = Cut(coins, 9);
    const std::vector<std::size_t> videoPages = Cut(videos, 9);
    expected.insert(expected.end(), videoPages.begin(), videoPages.end());

    EXPECT_EQ(SizesOf(Panel().Pages), expected);
    for (const DynamicPurchaseData& page : Panel().Pages) {
        for (const CharacterData* data : page.CharacterDataList) {
            EXPECT_EQ(std::find(vip.begin(), vip.end(), data->Id()), vip.end()) << data->Id() << " is Vip";
        }
    }
    const auto& dots = Part<PageIndicator>(Shop->Owner(), "Dots").Dots();
    EXPECT_EQ(dots.size(), Panel().Pages.size());

    // The last coin page keeps the coin title; the first video page takes the video title.
    const auto title = [this] { return Part<eng::Text>(Shop->Owner(), "Title/Text").GetText(); };
    EXPECT_EQ(title(), "COINS");
    // The number of coin pages is also the index of the first video page, as indices start at 0;
    // one less is the last coin page.
    ShowPage(static_cast<int>(Cut(coins, 9).size()));
    EXPECT_EQ(title(), "VIDEOS");
    EXPECT_EQ(Panel().PricingGroup, CharacterPricing::RewardedVideo);
    ShowPage(static_cast<int>(Cut(coins, 9).size()) - 1);
    EXPECT_EQ(title(), "COINS");
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(ShopPagesTest, ThePageOnScreenIsTheOneInTheMiddleWhereverTheListComesToRest)
{
    ASSERT_NO_FATAL_FAILURE(OpenShop(0));
    const float page = Panel().GetCellViewSize(List(), 0);
    const auto pages = static_cast<int>(Panel().Pages.size());
    // A snap may come to rest a hair either side of a page's start; a drag may stop anywhere up
    // to the middle of the next page.
    for (int index = 0; index < pages; ++index) {
        // With a page of 1000 and index 1 these give 999, 1001, 1490 and 510, which all have to
        // count as page 1; half a page is the border.
        for (const float off : {-1.0f, 1.0f, 0.49f * page, -0.49f * page}) {
            const float position = static_cast<float>(index) * page + off;
            // The first page has nothing before it and the last nothing after it, so offsets past
            // the ends are left out.
            if (position < 0.0f || position > List().ScrollSize()) {
                continue;
            }
            List().SetScrollPosition(position);
            EXPECT_EQ(Panel().CurrentCellIndex(), index) << "at " << position;
            const auto& dots = Part<PageIndicator>(Shop->Owner(), "Dots").Dots();
            ASSERT_EQ(dots.size(), Panel().Pages.size());
            EXPECT_EQ(Panel().PricingGroup, Panel().Pages[static_cast<std::size_t>(index)].CharacterPricing);
        }
    }
}

TEST_F(ShopPagesTest, APageOfTwoFillsTheFirstTwoSlotsAndSevenPlaceholders)
{
    ASSERT_NO_FATAL_FAILURE(OpenShop(0));
    eng::SceneObject* pageObject =
        World().Instantiate(eng::AssetDatabase::LoadTemplate("templates/ui/shop/Page"), &Shop->GetTransform(), false);
    ASSERT_NE(pageObject, nullptr);
    auto& page = *pageObject->GetComponent<PriceGroupView>();
    DynamicPurchaseData two;
    two.CharacterDataList = {Panel().Pages[0].CharacterDataList[0], Panel().Pages[0].CharacterDataList[1]};

    // Twice: a refresh hands the last items back before it places new ones.
    for (int round = 0; round < 2; ++round) {
        // Two characters in nine slots leave 9 - 2 = 7 placeholders. Were the first round's items
        // not handed back, the second would find more than three children in a column.
        page.UpdateByData(two, 9);
        ASSERT_EQ(page.CharacterViews().size(), 2u);
        EXPECT_EQ(page.Empties().size(), 7u);
        // Names a column's children in order: an item by its character's id, a placeholder as
        // `empty`, and `?` for anything else, so a stray object shows up in the comparison.
        const auto children = [&](std::string_view column) {
            std::vector<std::string> kinds;
            const eng::SceneObject& root = Child(*pageObject, column);
            for (std::size_t i = 0; i < root.ChildCount(); ++i) {
                const eng::SceneObject& child = root.Child(i);
                const auto* view = child.GetComponent<CharacterDataView>();
                kinds.push_back(view != nullptr ? view->Data()->Id() : child.GetComponent<EmptyItem>() ? "empty" : "?");
            }
            return kinds;
        };
        const std::string first = two.CharacterDataList[0]->Id();
        const std::string second = two.CharacterDataList[1]->Id();
        // Slot 0 goes to the third container, slot 1 to the first.
        EXPECT_EQ(children("Grid/Left"), (std::vector<std::string>{first, "empty", "empty"})) << round;
        EXPECT_EQ(children("Grid/Middle"), (std::vector<std::string>{second, "empty", "empty"})) << round;
        EXPECT_EQ(children("Grid/Right"), (std::vector<std::string>{"empty", "empty", "empty"})) << round;
    }
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(ShopPagesTest, TakingAndReturningAPageAllocatesNothingOnceThePoolsAreWarm)
{
    ASSERT_NO_FATAL_FAILURE(OpenShop(0));
    PriceGroupView* page = Page(0);
    ASSERT_NE(page, nullptr);
    const DynamicPurchaseData& data = Panel().Pages[0];
    ASSERT_EQ(data.CharacterDataList.size(), 9u);
    // Warm: every item, model and placeholder of the page has been made once.
    page->UpdateByData(data, 9);
    page->DisposeItems();

    std::size_t allocations = 0;
    {
        // The block limits the count to the two calls; the count is read before the scope ends,
        // and the checks, which may allocate, stay outside.
        AllocationScope scope;
        page->UpdateByData(data, 9);
        page->DisposeItems();
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0u);
    // The page was emptied above. Filling it once more shows that the zero does not come from a
    // page that took no models.
    page->UpdateByData(data, 9);
    std::size_t models = 0;
    for (const eng::Ref<CharacterDataView>& view : page->CharacterViews()) {
        models += view->Model() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(models, 9u) << "the page really took nine models";
}

} // namespace
} // namespace sightrun::test
