#pragma once
// A page of the shop's scroll list: one item view per character of its page, in three
// containers, and a placeholder in every slot left over. Items and placeholders come from the
// object pools and go back to them when the page is refreshed or the list recycles the page.

#include "engine/core/Object.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/ScrollRect.h" // ScrollList.h needs it complete
#include "ui/shop/DynamicPurchaseData.h"

#include <memory>
#include <optional>
#include <vector>

namespace eng {
class AutoRegister;
class Template;
class Transform;
} // namespace eng

namespace sightrun {

class CharacterDataView;
class EmptyItem;
class MonetizationSettings;

class PriceGroupView : public eng::ScrollCellView {
public:
    /// The page shown; none until the first `UpdateByData`.
    std::optional<DynamicPurchaseData> PurchaseData;

    /// Shows `data` in `itemsPerCell` slots.
    void UpdateByData(const DynamicPurchaseData& data, int itemsPerCell);
    /// Rebuilds the page's items from scratch: slot i goes to the third container when i is a
    /// multiple of 3, else to the first when odd and the second when even.
    void RefreshCellView() override;
    /// Gives every item view, then every placeholder, back to its pool.
    void DisposeItems();

    /// The setting "Ads_To_Unlock_Character"; 0 while no monetization settings are published.
    int AdsToUnlock() const;

    const std::vector<eng::Ref<CharacterDataView>>& CharacterViews() const { return _characterViews; }
    const std::vector<eng::Ref<EmptyItem>>& Empties() const { return _empties; }

    static const eng::AutoRegister Registration;

protected:
    /// Hands the items back whenever the list takes the page out of use.
    void Awake() override;

private:
    eng::Transform* SlotRoot(int slot) const;

    // Content fields, in the order they are registered.
    eng::Ref<eng::Transform> _firstRoot;
    eng::Ref<eng::Transform> _secondRoot;
    eng::Ref<eng::Transform> _thirdRoot;
    std::shared_ptr<eng::Template> _characterDataViewPrefab;
    std::shared_ptr<eng::Template> _emptyPrefab;

    std::shared_ptr<MonetizationSettings> _monetizationSettings;
    int _itemsPerCell = 0;
    std::vector<eng::Ref<CharacterDataView>> _characterViews;
    std::vector<eng::Ref<EmptyItem>> _empties;
};

} // namespace sightrun
