/*
 * Fills one shop page with pooled items spread over three roots. UpdateByData stores the page and
 * its slot count, then RefreshCellView gives back the old items and takes a character view for
 * each character and an empty item for each slot left over. The cell's Recycled signal gives the
 * items back too.
 */
#include "ui/shop/PriceGroupView.h"

#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "settings/Settings.h"
#include "settings/SettingsConst.h"
#include "ui/shop/CharacterDataView.h"
#include "ui/shop/EmptyItem.h"
#include "utility/SceneExt.h"
#include "utility/pool/PoolingExt.h"

namespace sightrun {

const eng::AutoRegister PriceGroupView::Registration([] {
    eng::Register<PriceGroupView>("PriceGroupView")
        .Base<eng::ScrollCellView>()
        .Field("_firstRoot", &PriceGroupView::_firstRoot)
        .Field("_secondRoot", &PriceGroupView::_secondRoot)
        .Field("_thirdRoot", &PriceGroupView::_thirdRoot)
        .Field("_characterDataViewPrefab", &PriceGroupView::_characterDataViewPrefab)
        .Field("_emptyPrefab", &PriceGroupView::_emptyPrefab);
});

void PriceGroupView::Awake()
{
    Recycled.Subscribe(*this, [this] { DisposeItems(); });
}

int PriceGroupView::AdsToUnlock() const
{
    return _monetizationSettings ? _monetizationSettings->GetInt(SettingsConst::AdsToUnlockCharacter) : 0;
}

void PriceGroupView::UpdateByData(const DynamicPurchaseData& data, int itemsPerCell)
{
    PurchaseData = data;
    _itemsPerCell = itemsPerCell;
    RefreshCellView();
}

eng::Transform* PriceGroupView::SlotRoot(int slot) const
{
    // The test for multiples of three comes first, so slot 3 goes to the third root although it is
    // odd. With 9 slots the first root gets 1, 5 and 7, the second 2, 4 and 8, the third 0, 3 and
    // 6.
    if (slot % 3 == 0) {
        return _thirdRoot.Get();
    }
    return slot % 2 == 1 ? _firstRoot.Get() : _secondRoot.Get();
}

void PriceGroupView::RefreshCellView()
{
    if (!PurchaseData) {
        return;
    }
    // Fetched before AdsToUnlock below, which reads it and gives 0 without it.
    _monetizationSettings = Settings::MonetizationSettings;
    DisposeItems();
    if (_itemsPerCell <= 0) {
        return;
    }
    const std::vector<const CharacterData*>& characters = PurchaseData->CharacterDataList;
    const int adsToUnlock = AdsToUnlock();
    for (int slot = 0; slot < _itemsPerCell; ++slot) {
        eng::Transform* root = SlotRoot(slot);
        if (root == nullptr) {
            SceneExt::ComponentNotAssigned(*this);
            // Items placed so far stay in the lists, so the next DisposeItems still returns them.
            return;
        }
        if (slot < static_cast<int>(characters.size())) {
            auto* view = PoolingExt::Pool<CharacterDataView>(_characterDataViewPrefab);
            if (view == nullptr) {
                continue;
            }
            view->Init(characters[static_cast<std::size_t>(slot)], adsToUnlock);
            // Comes after Init, which may give the view a badge: AttachTo then updates that badge
            // to the item's new place.
            view->AttachTo(*root);
            _characterViews.emplace_back(view);
        } else if (auto* empty = PoolingExt::Pool<EmptyItem>(_emptyPrefab)) {
            empty->AttachTo(*root);
            _empties.emplace_back(empty);
        }
    }
}

void PriceGroupView::DisposeItems()
{
    for (const eng::Ref<CharacterDataView>& view : _characterViews) {
        if (CharacterDataView* live = view.Get()) {
            live->Decommission();
        }
    }
    for (const eng::Ref<EmptyItem>& empty : _empties) {
        if (EmptyItem* live = empty.Get()) {
            live->Decommission();
        }
    }
    // Emptied so that a later pass cannot decommission items that may by then serve another page.
    _characterViews.clear();
    _empties.clear();
}

} // namespace sightrun
