/*
 * Gathers a group's active children and writes their rectangles anew in the Late phase. `Rebuild`
 * collects the children and hands them to the virtual `Arrange`; the row and column version there
 * measures all of them, aligns the whole run and then walks a cursor along it, setting each child
 * through `Place`.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiStatics.h"

namespace eng {

const AutoRegister LayoutGroup::Registration([] {
    Register<LayoutGroup>("LayoutGroup")
        .Field("padding", &LayoutGroup::Padding)
        .Field("childAlignment", &LayoutGroup::ChildAlignment);
});
const AutoRegister HorizontalOrVerticalLayoutGroup::Registration([] {
    Register<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup")
        .Base<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::Spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::ChildControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::ChildControlHeight);
});
const AutoRegister HorizontalLayoutGroup::Registration([] {
    Register<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
});
const AutoRegister VerticalLayoutGroup::Registration([] {
    Register<VerticalLayoutGroup>("VerticalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
});

void LayoutGroup::OnEnable()
{
    GetWorld().Phase(FramePhase::Late).SubscribeWhileEnabled(*this, [this] { Rebuild(); });
}

void LayoutGroup::Rebuild()
{
    const IVec2 screen = Ui::ScreenSize();
    const SceneObject& owner = Owner();
    // Collected afresh on each rebuild, so children added, removed or switched off since the last
    // one are accounted for; clearing the vector lets its storage be reused.
    _children.clear();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        SceneObject& child = owner.Child(i);
        if (RectTransform* rect = child.GetComponent<RectTransform>(); rect != nullptr && child.ActiveSelf()) {
            _children.push_back(rect);
        }
    }
    // `Arrange` may count on at least one child: the row and column version divides by their
    // number.
    if (!_children.empty()) {
        Arrange(RectTransform::FrameOf(owner, screen).Size, _children, screen);
    }
}

void LayoutGroup::Place(RectTransform& child, Vec2 min, Vec2 size)
{
    child.AnchorMin = Vec2(0.0f);
    child.AnchorMax = Vec2(0.0f);
    child.SizeDelta = size;
    // The anchored position locates the pivot, not the corner: a box at (10, 20) sized 100 by 50
    // with a centred pivot gets (60, 45).
    child.AnchoredPosition = min + size * child.Pivot;
}

void HorizontalOrVerticalLayoutGroup::Arrange(Vec2 size, const std::vector<RectTransform*>& children, IVec2 screen)
{
    // Index of the axis the children follow, 0 for x and 1 for y, so one sizing loop serves rows
    // and columns.
    const int main = _vertical ? 1 : 0;
    const int cross = 1 - main;
    const Vec2 inner = size - Vec2(Padding.x + Padding.y, Padding.z + Padding.w);
    const float count = static_cast<float>(children.size());
    const bool controlMain = _vertical ? ChildControlHeight : ChildControlWidth;
    const bool controlCross = _vertical ? ChildControlWidth : ChildControlHeight;

    std::vector<Vec2> sizes;
    sizes.reserve(children.size());
    // Starts with the gaps, one fewer than the children; the loop adds their sizes. The sum must
    // be complete before the first child can be aligned.
    float total = Spacing * (count - 1.0f);
    for (RectTransform* child : children) {
        Vec2 childSize = child->LocalSize(screen);
        if (controlMain) {
            // The gaps come off before sharing: 320 wide with spacing 10 and 3 children gives 300
            // / 3 = 100 each. Gaps wider than the group give zero, not a negative size.
            childSize[main] = std::max(0.0f, (inner[main] - Spacing * (count - 1.0f)) / count);
        }
        if (controlCross) {
            childSize[cross] = std::max(0.0f, inner[cross]);
        }
        total += childSize[main];
        sizes.push_back(childSize);
    }

    const Vec2 fraction = AnchorFraction(ChildAlignment);
    // Rows run left to right from the left padding; columns run top to bottom from the top padding.
    float cursor = _vertical ? size.y - Padding.z - (inner.y - total) * (1.0f - fraction.y)
                             : Padding.x + (inner.x - total) * fraction.x;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vec2 childSize = sizes[i];
        Vec2 min;
        if (_vertical) {
            // In a column the cursor is the next child's top edge, so its height is subtracted to
            // reach the bottom corner. From 200, children 50 tall and 10 apart start at 150 and
            // 90.
            min = Vec2(Padding.x + (inner.x - childSize.x) * fraction.x, cursor - childSize.y);
            cursor -= childSize.y + Spacing;
        } else {
            min = Vec2(cursor, Padding.w + (inner.y - childSize.y) * fraction.y);
            cursor += childSize.x + Spacing;
        }
        Place(*children[i], min, childSize);
    }
}

} // namespace eng
