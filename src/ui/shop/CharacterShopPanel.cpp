/*
 * Cuts the shop's characters into pages, serves them to a scroll list and keeps the title, page
 * dot and pricing group in step with the scroll position. Init has to come first: it fills the
 * title lookup and connects the list. UpdateList then rebuilds Pages and reloads the list, which
 * reads them back through the data source methods. Scrolling moves _currentCellIndex, and the
 * random unlock methods work on the page at that index. The title lookup is static, so item views
 * can read it without a panel, and the latest Init decides its contents.
 */
#include "ui/shop/CharacterShopPanel.h"

#include "characters/CharacterData.h"
#include "core/Hub.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameValues.h"
#include "ui/paging/PageIndicator.h"
#include "ui/shop/PriceGroupView.h"
#include "utility/SceneExt.h"

#include <algorithm>

namespace sightrun {

const eng::AutoRegister CharacterShopPanel::Registration([] {
    eng::Register<ScrollTitleData>("ScrollTitleData")
        .Field("CharacterPricing", &ScrollTitleData::CharacterPricing)
        .Field("Color", &ScrollTitleData::Color)
        .Field("TextColor", &ScrollTitleData::TextColor)
        .Field("TitleStr", &ScrollTitleData::TitleStr);
    eng::Register<CharacterShopPanel>("CharacterShopPanel")
        .Field("_itemsPerCell", &CharacterShopPanel::_itemsPerCell, {1, 1000})
        .Field("_cellSize", &CharacterShopPanel::_cellSize, {1, 100000})
        .Field("listTitleImage", &CharacterShopPanel::_listTitleImage)
        .Field("_listTitleText", &CharacterShopPanel::_listTitleText)
        .Field("scroller", &CharacterShopPanel::_scroller)
        .Field("itemPrefab", &CharacterShopPanel::_itemPrefab)
        .Field("titlesData", &CharacterShopPanel::_titlesData)
        .Field("_pageIndicator", &CharacterShopPanel::_pageIndicator);
});

void CharacterShopPanel::Init()
{
    _pricingLookup.clear();
    for (const ScrollTitleData& title : _titlesData) {
        // The lookup holds copies of the entries, and a group listed twice keeps its last one.
        _pricingLookup.insert_or_assign(title.CharacterPricing, title);
    }
    eng::ScrollList* list = _scroller.Get();
    // Checked only after the lookup is filled, so titles can still be found when no list is
    // assigned.
    if (list == nullptr) {
        SceneExt::ComponentNotAssigned(*this);
        return;
    }
    list->SetDataSource(this);
    list->Scrolled.Subscribe(*this, [this](eng::ScrollList& scrolled, eng::Vec2 /*value*/, float scrollPosition) {
        ScrollerScrolled(scrolled, scrollPosition);
    });
}

void CharacterShopPanel::OnDestroy()
{
    // The list may outlive the panel within the frame that destroys both.
    if (eng::ScrollList* list = _scroller.Get(); list != nullptr && list->DataSource() == this) {
        // Done only while this panel is still the source, so a list that was given another source
        // keeps it.
        list->SetDataSource(nullptr);
    }
}

void CharacterShopPanel::UpdateList(const std::vector<const CharacterData*>& coins,
                                    const std::vector<const CharacterData*>& ads,
                                    const std::vector<const CharacterData*>& /*vip*/)
{
    Pages.clear();
    FillDataPages(coins, CharacterPricing::Coins);
    FillDataPages(ads, CharacterPricing::RewardedVideo);
    if (eng::ScrollList* list = _scroller.Get()) {
        // Reloaded once both groups are in Pages, because the list's cell count and contents come
        // from there.
        list->ReloadData(0.0f);
    }
    // The state of the first page is set here directly, without relying on the reload to raise a
    // scroll event.
    _currentCellIndex = 0;
    LightDot(0);
    UpdateTitle(CharacterPricing::Coins);
    PricingGroup = CharacterPricing::Coins;
    if (OnScrolled) {
        OnScrolled(CharacterPricing::Coins);
    }
}

void CharacterShopPanel::FillDataPages(const std::vector<const CharacterData*>& list, CharacterPricing pricing)
{
    // A step of 0 would never end the loop below, and a negative one would wrap to a huge unsigned
    // value, so the step is at least 1.
    const auto perPage = static_cast<std::size_t>(std::max(_itemsPerCell, 1));
    for (std::size_t first = 0; first < list.size(); first += perPage) {
        DynamicPurchaseData& page = Pages.emplace_back();
        page.CharacterPricing = pricing;
        // With 20 characters and 9 per page, first takes 0, 9 and 18, and the pages hold 9, 9 and
        // 2. An empty list adds no page.
        const std::size_t end = std::min(list.size(), first + perPage);
        page.CharacterDataList.assign(list.begin() + static_cast<std::ptrdiff_t>(first),
                                      list.begin() + static_cast<std::ptrdiff_t>(end));
    }
    if (PageIndicator* indicator = _pageIndicator.Get()) {
        // The count covers all of Pages, not just this call's: with 3 coin pages and 2 video pages
        // the indicator gets 3, then 5.
        indicator->SetPageCount(static_cast<int>(Pages.size()));
    }
}

int CharacterShopPanel::GetNumberOfCells(eng::ScrollList& /*list*/)
{
    return static_cast<int>(Pages.size());
}

float CharacterShopPanel::GetCellViewSize(eng::ScrollList& /*list*/, int /*dataIndex*/)
{
    // A page that is only partly filled takes the same length as a full one.
    return _cellSize;
}

eng::ScrollCellView* CharacterShopPanel::GetCellView(eng::ScrollList& list, int dataIndex, int /*cellIndex*/)
{
    auto* view = dynamic_cast<PriceGroupView*>(list.GetCellView(_itemPrefab));
    // The cast gives null for a missing view as well as for one of another type, so this check
    // covers both.
    if (view == nullptr) {
        eng::Log::Error("{}itemPrefab has no PriceGroupView on its root", SceneExt::ComponentName(*this));
        return nullptr;
    }
    if (dataIndex >= 0 && dataIndex < static_cast<int>(Pages.size())) {
        view->UpdateByData(Pages[static_cast<std::size_t>(dataIndex)], _itemsPerCell);
    }
    return view;
}

void CharacterShopPanel::ScrollerScrolled(eng::ScrollList& list, float scrollPosition)
{
    // The page on screen is the one under the middle of the viewport (a page as wide as the
    // viewport, at rest, starts exactly at the scroll position, on a boundary between two cells).
    const eng::ScrollRect* view = list.ScrollView();
    // With pages and viewport 1800 wide and no gaps, a scroll position of 1800 gives 2700, the
    // middle of the second page rather than its edge.
    const float middle = scrollPosition + (view != nullptr ? view->ViewportSize().x * 0.5f : 0.0f);
    const int index = list.GetCellViewIndexAtPosition(middle);
    eng::ScrollCellView* cell = index >= 0 ? list.GetCellViewAtDataIndex(index) : nullptr;
    if (cell == nullptr) {
        // With no live cell there, the dot, title and group stay as they were and nothing is
        // reported.
        return;
    }
    _currentCellIndex = cell->CellIndex();
    LightDot(_currentCellIndex);
    const CharacterPricing pricing = _currentCellIndex >= 0 && _currentCellIndex < static_cast<int>(Pages.size())
                                         ? Pages[static_cast<std::size_t>(_currentCellIndex)].CharacterPricing
                                         : CharacterPricing::Coins;
    UpdateTitle(pricing);
    // Set before the callback and the signal, so listeners that read the group or the current
    // index see the new page.
    PricingGroup = pricing;
    if (OnScrolled) {
        OnScrolled(pricing);
    }
    // Fires on every scroll step that finds a cell, even if the page is still the same, so
    // listeners have to cope with repeats.
    Hub::ShopScrolled.Fire();
}

void CharacterShopPanel::LightDot(int index)
{
    if (PageIndicator* indicator = _pageIndicator.Get()) {
        indicator->UpdatePageDots(index);
    }
}

void CharacterShopPanel::UpdateTitle(CharacterPricing pricing)
{
    const ScrollTitleData* title = GetTitleData(pricing);
    if (title == nullptr) {
        eng::Log::Warning("{}no title for the pricing group {}", SceneExt::ComponentName(*this),
                          static_cast<int>(pricing));
        return;
    }
    if (eng::Image* image = _listTitleImage.Get()) {
        image->SetColor(title->Color);
    }
    if (eng::Text* text = _listTitleText.Get()) {
        text->SetColor(title->TextColor);
        // Scrolling runs this repeatedly, so the text is set only when it differs.
        if (text->GetText() != title->TitleStr) {
            text->SetText(title->TitleStr);
        }
    }
}

const ScrollTitleData* CharacterShopPanel::GetTitleData(CharacterPricing pricing)
{
    const auto found = _pricingLookup.find(pricing);
    // The pointer leads into the map and holds only until Init or ResetStatics clears it.
    return found != _pricingLookup.end() ? &found->second : nullptr;
}

bool CharacterShopPanel::CanUnlockRandomCharacter() const
{
    // This also covers an empty Pages, where the index is still 0.
    if (_currentCellIndex < 0 || _currentCellIndex >= static_cast<int>(Pages.size())) {
        return false;
    }
    const DynamicPurchaseData& page = Pages[static_cast<std::size_t>(_currentCellIndex)];
    return page.CharacterPricing == CharacterPricing::Coins &&
           std::any_of(page.CharacterDataList.begin(), page.CharacterDataList.end(), [](const CharacterData* data) {
               return data != nullptr && !GameValues::IsCharacterUnlocked(data->Id());
           });
}

std::optional<std::string> CharacterShopPanel::GetRandomCharacterToUnlock()
{
    if (_currentCellIndex < 0 || _currentCellIndex >= static_cast<int>(Pages.size())) {
        return std::nullopt;
    }
    // The buffer is a member so that its storage is reused between calls; its contents matter only
    // within one call.
    _characterBuffer.clear();
    for (const CharacterData* data : Pages[static_cast<std::size_t>(_currentCellIndex)].CharacterDataList) {
        if (data != nullptr && !GameValues::IsCharacterUnlocked(data->Id())) {
            _characterBuffer.push_back(data);
        }
    }
    if (_characterBuffer.empty()) {
        return std::nullopt;
    }
    // The buffer is not empty here, and the pick has to stay below its size: with 4 candidates the
    // valid indices are 0 to 3.
    const int pick = eng::Random::Range(0, static_cast<int>(_characterBuffer.size()));
    // Only the id is returned; the player record is not changed here.
    return _characterBuffer[static_cast<std::size_t>(pick)]->Id();
}

void CharacterShopPanel::ResetStatics()
{
    _pricingLookup.clear();
}

} // namespace sightrun
