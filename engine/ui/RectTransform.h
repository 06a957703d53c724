#pragma once
// Placement of an interface element inside its parent's rectangle, next to the object's Transform.
//
// Anchors are fractions of the parent's rectangle; the element's pivot sits at the anchors' point
// (mixed by the pivot) plus `AnchoredPosition`; its size is the anchors' span plus `SizeDelta`.
// Units are the canvas's reference pixels, scaled to the screen by the canvas. The Transform's
// local position (x, y) adds to the anchored position and its local scale (x, y) scales the element
// and its children about the pivot, so transform tweens move and scale interface elements too.
// Rotation is not applied to interface elements.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiStatics.h"

namespace eng {

class RectTransform : public Component {
public:
    Vec2 AnchorMin{0.5f};
    Vec2 AnchorMax{0.5f};
    Vec2 Pivot{0.5f};
    Vec2 AnchoredPosition{0.0f};
    Vec2 SizeDelta{100.0f};

    /// The element's rectangle on a screen of `Ui::ScreenSize()`.
    UiRect ScreenRect() const { return ScreenRect(Ui::ScreenSize()); }
    /// The element's rectangle in screen pixels (bottom-left origin) on a screen of `screen` pixels,
    /// resolved through the parents' rect transforms up to the canvas. An element under no canvas is
    /// placed in the whole screen at one unit per pixel.
    UiRect ScreenRect(IVec2 screen) const;
    /// The element's own size in its local units (reference pixels before transform scales).
    Vec2 LocalSize(IVec2 screen) const { return ChildFrame(screen).Size; }
    /// The frame this element's children are placed in.
    UiFrame ChildFrame(IVec2 screen) const;

    /// Places this element in `parent`: writes its screen rectangle to `rect` and returns the frame
    /// of its children.
    UiFrame Resolve(const UiFrame& parent, UiRect& rect) const;

    /// Anchors both corners at `anchor` and sets the pivot, keeping nothing else (layout groups).
    void SetAnchorsAndPivot(Vec2 anchor, Vec2 pivot);

    /// The frame the children of `object` are placed in: its rect transform's, a root canvas's whole
    /// screen, or (for a plain object) its parent's.
    static UiFrame FrameOf(const SceneObject& object, IVec2 screen);
    /// The rectangle a graphic on `object` draws in, and the pixels per local unit there: its rect
    /// transform's, or its parent's frame when it has none.
    static UiRect RectOf(const SceneObject& object, IVec2 screen, Vec2& unitScale);

    static const AutoRegister Registration;
};

} // namespace eng
