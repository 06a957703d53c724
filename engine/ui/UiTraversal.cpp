#include "engine/ui/UiTraversal.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace eng {
namespace {

void Visit(SceneObject& object, const UiFrame& parentFrame, float alpha, bool blocks, bool isRoot, IVec2 screen,
           const Canvas& canvas, const std::function<void(const UiElementVisit&)>& visit)
{
    if (!object.ActiveSelf()) {
        return;
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* group = dynamic_cast<const CanvasGroup*>(&object.ComponentAt(i));
            group && group->IsActiveAndEnabled()) {
            alpha *= std::clamp(group->Alpha, 0.0f, 1.0f);
            blocks = blocks && group->BlocksRaycasts;
        }
    }
    UiElementVisit element;
    element.Object = &object;
    element.Alpha = alpha;
    element.BlocksRaycasts = blocks;
    UiFrame frame = parentFrame;
    if (isRoot) {
        frame = canvas.Frame(screen);
        element.Rect = UiRect{Vec2(0.0f), Vec2(screen)};
    } else if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        frame = rect->Resolve(parentFrame, element.Rect);
    } else {
        element.Rect = UiRect{parentFrame.Origin, parentFrame.Scale * parentFrame.Size};
    }
    element.UnitScale = frame.Scale;
    visit(element);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Visit(object.Child(i), frame, alpha, blocks, false, screen, canvas, visit);
    }
}

} // namespace

void ForEachUiElement(const Canvas& canvas, IVec2 screen, const std::function<void(const UiElementVisit&)>& visit)
{
    SceneObject& root = canvas.Owner();
    if (!root.ActiveInHierarchy()) {
        return;
    }
    // Groups above the canvas's object still count.
    float alpha = 1.0f;
    bool blocks = true;
    if (root.Parent() != nullptr) {
        alpha = CanvasGroup::EffectiveAlpha(*root.Parent());
        blocks = CanvasGroup::BlocksRaycastsAt(*root.Parent());
    }
    Visit(root, canvas.Frame(screen), alpha, blocks, true, screen, canvas, visit);
}

} // namespace eng
