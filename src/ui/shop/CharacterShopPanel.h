#pragma once
// The shop's paging model and the data source of its scroll list: it cuts the characters into
// pages of `_itemsPerCell` (coin pages first, then video pages; `Vip` characters are not paged),
// serves the pages to the list, follows the page on screen, titles it by its pricing group and
// picks the random character a coin unlock gives.
//
// The two static signals tie the shop's views together: a tap on an item fires
// `CharacterSelected`; whoever changes a character's state fires `ItemUpdated` with its id, and
// every item view showing that character redraws.

#include "characters/CharacterPricing.h"
#include "core/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/ScrollRect.h" // ScrollList.h needs it complete
#include "ui/shop/DynamicPurchaseData.h"
#include "ui/shop/ScrollTitleData.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class AutoRegister;
class Image;
class Template;
class Text;
} // namespace eng

namespace sightrun {

class CharacterData;
class PageIndicator;

class CharacterShopPanel : public eng::Component, public eng::IScrollListDataSource {
public:
    /// An item was tapped; the shop screen decides what the tap does.
    static inline Signal<const CharacterData*> CharacterSelected{"CharacterSelected"};
    /// The character with this id changed (unlocked, selected, a video counted): its item views
    /// redraw.
    static inline Signal<std::string> ItemUpdated{"ItemUpdated"};

    /// Called with the pricing group of the page on screen whenever the list scrolls and when it
    /// is rebuilt; set by the screen.
    std::function<void(CharacterPricing)> OnScrolled;
    /// The pricing group of the page on screen; `Coins` after every rebuild.
    CharacterPricing PricingGroup = CharacterPricing::Coins;
    /// The pages, coin pages first.
    std::vector<DynamicPurchaseData> Pages;

    /// Indexes the title entries by group, becomes the list's data source and follows its scroll.
    void Init();
    /// Rebuilds the pages from the three groups (the third is not paged), shows the first page and
    /// reports `Coins` through `OnScrolled`.
    void UpdateList(const std::vector<const CharacterData*>& coins, const std::vector<const CharacterData*>& ads,
                    const std::vector<const CharacterData*>& vip);
    /// Appends `list` cut into pages of `_itemsPerCell` (the last takes the rest) priced `pricing`,
    /// then gives the page indicator one dot per page so far.
    void FillDataPages(const std::vector<const CharacterData*>& list, CharacterPricing pricing);
    /// Colours and words the list's title as `pricing`'s entry says; nothing for a group without
    /// one.
    void UpdateTitle(CharacterPricing pricing);

    /// The title entry of `pricing`, or null when the content gives none.
    static const ScrollTitleData* GetTitleData(CharacterPricing pricing);

    /// The page on screen is a coin page with a locked character.
    bool CanUnlockRandomCharacter() const;
    /// A locked character of the page on screen, drawn uniformly from the engine's generator;
    /// none when the page has none. The page's pricing is not looked at.
    std::optional<std::string> GetRandomCharacterToUnlock();

    /// Index of the page on screen.
    int CurrentCellIndex() const { return _currentCellIndex; }
    int ItemsPerCell() const { return _itemsPerCell; }
    eng::ScrollList* Scroller() const { return _scroller.Get(); }

    // IScrollListDataSource
    int GetNumberOfCells(eng::ScrollList& list) override;
    float GetCellViewSize(eng::ScrollList& list, int dataIndex) override;
    eng::ScrollCellView* GetCellView(eng::ScrollList& list, int dataIndex, int cellIndex) override;

    /// Forgets the title entries (tests; the signals' subscriptions end with their owners).
    static void ResetStatics();

    /// Also registers the `ScrollTitleData` record.
    static const eng::AutoRegister Registration;

protected:
    void OnDestroy() override;

private:
    /// Follows the page on screen: its dot, the title and `OnScrolled`, then `Hub.ShopScrolled`.
    void ScrollerScrolled(eng::ScrollList& list, float scrollPosition);
    void LightDot(int index);

    // Content fields, in the order they are registered.
    int _itemsPerCell = 9;
    float _cellSize = 1800.0f;
    eng::Ref<eng::Image> _listTitleImage;
    eng::Ref<eng::Text> _listTitleText;
    eng::Ref<eng::ScrollList> _scroller;
    std::shared_ptr<eng::Template> _itemPrefab;
    std::vector<ScrollTitleData> _titlesData;
    eng::Ref<PageIndicator> _pageIndicator;

    static inline std::map<CharacterPricing, ScrollTitleData> _pricingLookup;
    std::vector<const CharacterData*> _characterBuffer;
    int _currentCellIndex = 0;
};

} // namespace sightrun
