#pragma once
// Children in equal cells, filled row by row from the top left.

#include "engine/data/TypeRegistry.h"
#include "engine/ui/LayoutGroup.h"

namespace eng {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup final : public LayoutGroup {
public:
    Vec2 CellSize{100.0f};
    Vec2 Spacing{0.0f};
    /// Flexible: as many columns as fit the inner width; otherwise `ConstraintCount` columns or rows.
    GridConstraint Constraint = GridConstraint::Flexible;
    int ConstraintCount = 2;

    static const AutoRegister Registration;

protected:
    void Arrange(Vec2 size, const std::vector<RectTransform*>& children, IVec2 screen) override;
};

} // namespace eng
