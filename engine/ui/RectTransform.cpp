/*
 * Turns anchors, pivot, size and the Transform's position and scale into screen rectangles.
 * FrameOf climbs from an object to a root canvas or the top of the hierarchy, and on the way back
 * Resolve places each rect transform in its parent's frame and hands on a frame for the children.
 * No result is stored, so a query repeats the climb and reflects the current field values.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace eng {

const AutoRegister RectTransform::Registration([] {
    Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::AnchorMin)
        .Field("anchorMax", &RectTransform::AnchorMax)
        .Field("pivot", &RectTransform::Pivot)
        .Field("anchoredPosition", &RectTransform::AnchoredPosition)
        .Field("sizeDelta", &RectTransform::SizeDelta);
});

namespace {

const Canvas* RootCanvasOn(const SceneObject& object)
{
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas != nullptr && canvas->IsRootCanvas() ? canvas : nullptr;
}

UiFrame WholeScreen(IVec2 screen)
{
    return UiFrame{Vec2(0.0f), Vec2(1.0f), Vec2(screen)};
}

} // namespace

// Along one axis, with a parent at origin 0, scale 2 and size 400, anchors and pivot at 0.5,
// AnchoredPosition 10, SizeDelta 100 and a neutral Transform, the pivot lands at local 210 and
// screen 420; the rectangle is 200 pixels long and starts at 320.
UiFrame RectTransform::Resolve(const UiFrame& parent, UiRect& rect) const
{
    const Transform& transform = GetTransform();
    const Vec2 anchorMin = AnchorMin * parent.Size;
    const Vec2 anchorMax = AnchorMax * parent.Size;
    const Vec2 size = anchorMax - anchorMin + SizeDelta;
    const Vec2 offset(transform.LocalPosition().x, transform.LocalPosition().y);
    const Vec2 pivotLocal = glm::mix(anchorMin, anchorMax, Pivot) + AnchoredPosition + offset;
    const Vec2 scale = parent.Scale * Vec2(transform.LocalScale().x, transform.LocalScale().y);
    // Uses the parent's scale without this element's own, so scaling the element leaves its pivot
    // where it is.
    const Vec2 pivotScreen = parent.Origin + parent.Scale * pivotLocal;
    rect.Size = scale * size;
    rect.Min = pivotScreen - rect.Size * Pivot;
    // The size goes out unscaled because children multiply it by their anchors in local units and
    // apply the scale afterwards.
    return UiFrame{rect.Min, scale, size};
}

UiFrame RectTransform::FrameOf(const SceneObject& object, IVec2 screen)
{
    // A root canvas ends the climb even when it has a parent or a rect transform of its own.
    if (const Canvas* canvas = RootCanvasOn(object)) {
        return canvas->Frame(screen);
    }
    const SceneObject* parent = object.Parent();
    const UiFrame parentFrame = parent != nullptr ? FrameOf(*parent, screen) : WholeScreen(screen);
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        UiRect ignored;
        return rect->Resolve(parentFrame, ignored);
    }
    return parentFrame;
}

UiFrame RectTransform::ChildFrame(IVec2 screen) const
{
    return FrameOf(Owner(), screen);
}

UiRect RectTransform::ScreenRect(IVec2 screen) const
{
    if (RootCanvasOn(Owner()) != nullptr) {
        return UiRect{Vec2(0.0f), Vec2(screen)};
    }
    const SceneObject* parent = Owner().Parent();
    const UiFrame parentFrame = parent != nullptr ? FrameOf(*parent, screen) : WholeScreen(screen);
    UiRect rect;
    Resolve(parentFrame, rect);
    return rect;
}

UiRect RectTransform::RectOf(const SceneObject& object, IVec2 screen, Vec2& unitScale)
{
    if (const RectTransform* rect = object.GetComponent<RectTransform>(); rect != nullptr && !RootCanvasOn(object)) {
        const SceneObject* parent = object.Parent();
        UiRect result;
        unitScale = rect->Resolve(parent != nullptr ? FrameOf(*parent, screen) : WholeScreen(screen), result).Scale;
        return result;
    }
    const UiFrame frame = RootCanvasOn(object) != nullptr ? FrameOf(object, screen)
                          : object.Parent() != nullptr    ? FrameOf(*object.Parent(), screen)
                                                          : WholeScreen(screen);
    unitScale = frame.Scale;
    return UiRect{frame.Origin, frame.Scale * frame.Size};
}

void RectTransform::SetAnchorsAndPivot(Vec2 anchor, Vec2 pivot)
{
    // With both anchors on one point their span is zero, so SizeDelta alone becomes the element's
    // size.
    AnchorMin = anchor;
    AnchorMax = anchor;
    Pivot = pivot;
}

} // namespace eng
