#pragma once
// Layout groups place their object's active children that carry a rect transform: in a row
// (`HorizontalLayoutGroup`), in a column (`VerticalLayoutGroup`) or in a grid of equal cells
// (`GridLayoutGroup`), inside the padding, the whole block aligned by `ChildAlignment`. A group
// lays out in the Late phase of every frame while it is live (after the game's frame work, before
// drawing); `Rebuild` lays out at once. It sets each child's anchors (bottom left of the group),
// anchored position and size; a child's pivot and transform offset are kept.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/ui/UiRect.h"

#include <vector>

namespace eng {

class RectTransform;

class LayoutGroup : public Component {
public:
    /// Left, right, top, bottom, in reference pixels.
    Vec4 Padding{0.0f};
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;

    /// Lays the children out now, for a screen of `Ui::ScreenSize()`.
    void Rebuild();

    static const AutoRegister Registration;

protected:
    void OnEnable() override;

    /// Places `children` inside a group of local size `size`.
    virtual void Arrange(Vec2 size, const std::vector<RectTransform*>& children, IVec2 screen) = 0;
    /// Sets `child` to cover the box with bottom-left corner `min` and size `size` (group units).
    static void Place(RectTransform& child, Vec2 min, Vec2 size);

private:
    std::vector<RectTransform*> _children;
};

/// Children side by side (horizontal) or one above the other (vertical), `Spacing` apart. With a
/// `ChildControl...` switch on, the group sizes the children along that axis: equal shares of the
/// main axis, the full inner extent across it.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0.0f;
    bool ChildControlWidth = false;
    bool ChildControlHeight = false;

    static const AutoRegister Registration;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    void Arrange(Vec2 size, const std::vector<RectTransform*>& children, IVec2 screen) override;

private:
    bool _vertical;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    static const AutoRegister Registration;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    static const AutoRegister Registration;
};

} // namespace eng
