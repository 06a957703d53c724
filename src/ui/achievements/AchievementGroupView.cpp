/*
 * Fills a page of the scroll list with pooled pictures. SetData first gives back the pictures of
 * the previous fill, then takes one per achievement, fills it and attaches it to the container and
 * tilt that SlotRoot picks. The list of placed pictures is what the next fill gives back.
 */
#include "ui/achievements/AchievementGroupView.h"

#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "ui/achievements/AchievementCellView.h"
#include "ui/achievements/AchievementsScrollData.h"
#include "utility/SceneExt.h"
#include "utility/pool/PoolingExt.h"

namespace sightrun {

const eng::AutoRegister AchievementGroupView::Registration([] {
    eng::Register<AchievementGroupView>("AchievementGroupView")
        .Base<eng::ScrollCellView>()
        .Field("_rotationOffset", &AchievementGroupView::_rotationOffset)
        .Field("_achievementCellPrefab", &AchievementGroupView::_achievementCellPrefab)
        .Field("_firstRoot", &AchievementGroupView::_firstRoot)
        .Field("_secondRoot", &AchievementGroupView::_secondRoot)
        .Field("_thirdRoot", &AchievementGroupView::_thirdRoot);
});

eng::Transform* AchievementGroupView::SlotRoot(int slot, float& tilt) const
{
    // With the default offset of 10, slot 3 (remainder 0) goes to the first container at 10
    // degrees, slot 4 to the second upright and slot 5 to the third at -10.
    switch (slot % 3) {
    case 0: tilt = _rotationOffset; return _firstRoot.Get();
    case 1: tilt = 0.0f; return _secondRoot.Get();
    default: tilt = -_rotationOffset; return _thirdRoot.Get();
    }
}

void AchievementGroupView::SetData(const AchievementsScrollData& data)
{
    for (const eng::Ref<AchievementCellView>& cell : _cells) {
        // A picture destroyed since it was placed reads null here and has nothing to give back.
        if (AchievementCellView* live = cell.Get()) {
            live->Decommission();
        }
    }
    // Emptied before the new fill, so that no picture is given back a second time when it may
    // already serve another page.
    _cells.clear();
    for (std::size_t slot = 0; slot < data.AchievementDatas.size(); ++slot) {
        if (!data.AchievementDatas[slot]) {
            continue; // the screen has no blank: the slot stays empty
        }
        float tilt = 0.0f;
        eng::Transform* root = SlotRoot(static_cast<int>(slot), tilt);
        // An unset container ends the fill; the pictures placed before it stay in the list, so the
        // next fill still gives them back.
        if (root == nullptr) {
            SceneExt::ComponentNotAssigned(*this);
            return;
        }
        auto* cell = PoolingExt::Pool<AchievementCellView>(_achievementCellPrefab);
        // Only this slot is skipped, so a position in the list of pictures need not equal the slot
        // number.
        if (cell == nullptr) {
            continue;
        }
        cell->SetData(data.AchievementDatas[slot]);
        cell->AttachTo(*root, tilt);
        _cells.emplace_back(cell);
    }
}

} // namespace sightrun
