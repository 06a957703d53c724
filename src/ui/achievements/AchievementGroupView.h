#pragma once
// A page of the achievements screen's scroll list: its pictures in three containers, every third
// one in each (slots 0, 3, 6 in the first, 1, 4, 7 in the second, 2, 5, 8 in the third), the first
// container's pictures leaning one way by `_rotationOffset` degrees and the third's the other way.
// The pictures come from the object pools and go back to them when the page is filled again.

#include "engine/core/Object.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/ScrollRect.h" // ScrollList.h needs it complete

#include <memory>
#include <vector>

namespace eng {
class AutoRegister;
class Template;
class Transform;
} // namespace eng

namespace sightrun {

class AchievementCellView;
struct AchievementsScrollData;

class AchievementGroupView : public eng::ScrollCellView {
public:
    /// Gives the pictures placed back to their pool, then places one picture per entry of `data`.
    void SetData(const AchievementsScrollData& data);

    /// The container of `slot` and the tilt of its pictures, in degrees; null when content left
    /// the container unset.
    eng::Transform* SlotRoot(int slot, float& tilt) const;
    /// The pictures placed, in slot order.
    const std::vector<eng::Ref<AchievementCellView>>& Cells() const { return _cells; }

    static const eng::AutoRegister Registration;

private:
    // Content fields, in the order they are registered.
    float _rotationOffset = 10.0f;
    std::shared_ptr<eng::Template> _achievementCellPrefab;
    eng::Ref<eng::Transform> _firstRoot;
    eng::Ref<eng::Transform> _secondRoot;
    eng::Ref<eng::Transform> _thirdRoot;

    std::vector<eng::Ref<AchievementCellView>> _cells;
};

} // namespace sightrun
