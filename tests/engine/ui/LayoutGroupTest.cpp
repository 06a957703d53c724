/*
 * Checks where horizontal, vertical and grid layout groups put their children. MakeGroup builds a
 * panel with its corner at the screen's origin and remembers the children in creation order; a
 * test sets the group's fields, lays out through Step or Rebuild, and compares the rectangles from
 * RectOf. Since y runs up, the panel's top is at 400 and lower rows have smaller y.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng::test {
namespace {

class LayoutGroupTest : public UiFixture {
protected:
    // A 600 x 400 panel at the canvas's bottom left with `count` children of `size`.
    template <typename Group>
    Group& MakeGroup(int count, Vec2 size)
    {
        Canvas& canvas = MakeCanvas("Canvas");
        RectTransform& panel =
            MakeElement(canvas.Owner(), "Panel", Vec2(0.0f), Vec2(0.0f), Vec2(600.0f, 400.0f), Vec2(0.0f));
        for (int i = 0; i < count; ++i) {
            _children.push_back(&MakeElement(panel.Owner(), "Child", Vec2(0.5f), Vec2(0.0f), size));
        }
        return panel.Owner().AddComponent<Group>();
    }

    UiRect RectOf(int child) const { return _children[static_cast<std::size_t>(child)]->ScreenRect(IVec2(1080, 1920)); }

    std::vector<RectTransform*> _children;
};

TEST_F(LayoutGroupTest, RowAndColumnHonourPaddingSpacingAndAlignment)
{
    auto& row = MakeGroup<HorizontalLayoutGroup>(3, Vec2(100.0f, 50.0f));
    row.Padding = Vec4(20.0f, 10.0f, 30.0f, 40.0f); // left, right, top, bottom
    row.Spacing = 15.0f;
    row.ChildAlignment = TextAnchor::UpperLeft;
    Ui::SetScreenSize(IVec2(1080, 1920));
    Step(); // lays out in the Late phase
    EXPECT_EQ(RectOf(0).Min, Vec2(20.0f, 400.0f - 30.0f - 50.0f));
    // Each step is 100 + 15 = 115, so child 2 starts at 20 + 230 = 250.
    EXPECT_EQ(RectOf(2).Min, Vec2(20.0f + 2 * 115.0f, 320.0f));

    // Centred: the 330-wide block sits in the middle of the 570-wide inner area.
    row.ChildAlignment = TextAnchor::MiddleCenter;
    _children[1]->Owner().SetActive(false); // inactive children take no room
    row.Rebuild();
    // With child 1 off, the block is 2 * 100 + 15 = 215 wide, which puts child 0 at (197.5, 180).
    EXPECT_EQ(RectOf(0).Min, Vec2(20.0f + (570.0f - 215.0f) * 0.5f, 40.0f + (330.0f - 50.0f) * 0.5f));
    EXPECT_EQ(RectOf(2).Min.x, RectOf(0).Min.x + 115.0f);

    row.ChildControlWidth = true;
    row.ChildControlHeight = true;
    row.Rebuild();
    // The two active children share 570 less one gap of 15, so 277.5 each, and fill the inner
    // height of 400 - 30 - 40 = 330.
    EXPECT_EQ(RectOf(0).Size, Vec2((570.0f - 15.0f) / 2.0f, 330.0f));
}

TEST_F(LayoutGroupTest, ColumnRunsTopDown)
{
    auto& column = MakeGroup<VerticalLayoutGroup>(2, Vec2(100.0f, 50.0f));
    column.Spacing = 10.0f;
    column.ChildAlignment = TextAnchor::UpperRight;
    Ui::SetScreenSize(IVec2(1080, 1920));
    column.Rebuild();
    EXPECT_EQ(RectOf(0).Min, Vec2(500.0f, 350.0f));
    EXPECT_EQ(RectOf(1).Min, Vec2(500.0f, 290.0f));
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheTopLeft)
{
    auto& grid = MakeGroup<GridLayoutGroup>(5, Vec2(10.0f));
    grid.CellSize = Vec2(150.0f, 100.0f);
    grid.Spacing = Vec2(10.0f, 20.0f);
    Ui::SetScreenSize(IVec2(1080, 1920));
    grid.Rebuild(); // flexible: three 160-wide steps fit in 600
    EXPECT_EQ(RectOf(0).Min, Vec2(0.0f, 300.0f));
    EXPECT_EQ(RectOf(2).Min, Vec2(320.0f, 300.0f));
    // A fourth column would need 4 * 150 + 3 * 10 = 630, so child 3 opens the second row, 100 + 20
    // lower.
    EXPECT_EQ(RectOf(3).Min, Vec2(0.0f, 180.0f));
    EXPECT_EQ(RectOf(4).Size, Vec2(150.0f, 100.0f));

    grid.Constraint = GridConstraint::FixedColumnCount;
    grid.ConstraintCount = 2;
    grid.ChildAlignment = TextAnchor::UpperCenter;
    grid.Rebuild();
    // Two columns are 310 wide, leaving 145 on each side, so child 1 starts at 145 + 160 = 305.
    EXPECT_EQ(RectOf(1).Min, Vec2((600.0f - 310.0f) * 0.5f + 160.0f, 300.0f));
    EXPECT_EQ(RectOf(4).Min.y, 300.0f - 2 * 120.0f);
}

} // namespace
} // namespace eng::test
