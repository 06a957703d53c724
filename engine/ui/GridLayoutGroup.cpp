/*
 * Splits the padded inside of the group into columns and rows of one fixed cell size, aligns the
 * block they form and places the children row by row from its top left. The base class gathers the
 * children and calls `Arrange`, which settles the column count first, since the rows and the block
 * size follow from it.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng {

const AutoRegister GridLayoutGroup::Registration([] {
    RegisterEnum<GridConstraint>("GridConstraint", {{"Flexible", GridConstraint::Flexible},
                                                    {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                                    {"FixedRowCount", GridConstraint::FixedRowCount}});
    Register<GridLayoutGroup>("GridLayoutGroup")
        .Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::CellSize)
        .Field("spacing", &GridLayoutGroup::Spacing)
        .Field("constraint", &GridLayoutGroup::Constraint)
        .Field("constraintCount", &GridLayoutGroup::ConstraintCount);
});

void GridLayoutGroup::Arrange(Vec2 size, const std::vector<RectTransform*>& children, IVec2 /*screen*/)
{
    const int count = static_cast<int>(children.size());
    const Vec2 inner = size - Vec2(Padding.x + Padding.y, Padding.z + Padding.w);
    const Vec2 step = CellSize + Spacing;
    int columns = 1;
    switch (Constraint) {
    case GridConstraint::Flexible:
        // The last column needs no gap after it, so one spacing is added before dividing: 320 wide
        // with cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
        columns = step.x > 0.0f ? static_cast<int>(std::floor((inner.x + Spacing.x) / step.x)) : count;
        break;
    case GridConstraint::FixedColumnCount: columns = ConstraintCount; break;
    case GridConstraint::FixedRowCount: {
        const int rows = std::max(1, ConstraintCount);
        // Rounds up so that no child is left over: 7 children in 3 rows need 3 columns.
        columns = (count + rows - 1) / rows;
        break;
    }
    }
    // At least one column keeps the divisions below valid; at most `count` keeps empty columns out
    // of the aligned block.
    columns = std::clamp(columns, 1, std::max(1, count));
    const int rows = (count + columns - 1) / columns;
    const Vec2 block(static_cast<float>(columns) * step.x - Spacing.x, static_cast<float>(rows) * step.y - Spacing.y);

    const Vec2 fraction = AnchorFraction(ChildAlignment);
    const float left = Padding.x + (inner.x - block.x) * fraction.x;
    const float top = size.y - Padding.z - (inner.y - block.y) * (1.0f - fraction.y);
    for (int i = 0; i < count; ++i) {
        const float column = static_cast<float>(i % columns);
        const float row = static_cast<float>(i / columns);
        Place(*children[static_cast<std::size_t>(i)], Vec2(left + column * step.x, top - row * step.y - CellSize.y),
              CellSize);
    }
}

} // namespace eng
