#include "engine/ui/UiTraversal.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

/// `parent` followed by `object`'s own turn about `pivot` (interface space), if it has one: the
/// part of its rotation about the axis out of the screen (a flip about another axis is no turn).
Mat3 TurnAbout(const Mat3& parent, const SceneObject& object, Vec2 pivot)
{
    const Quat rotation = object.GetTransform().LocalRotation();
    const float radians = 2.0f * std::atan2(rotation.z, rotation.w);
    if (std::abs(radians) < 1e-6f) {
        return parent;
    }
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Columns: the turned x and y axes, then where the origin goes so that the pivot stays put.
    const Mat3 turn(Vec3(c, s, 0.0f), Vec3(-s, c, 0.0f),
                    Vec3(pivot.x - c * pivot.x + s * pivot.y, pivot.y - s * pivot.x - c * pivot.y, 1.0f));
    return parent * turn;
}

void Visit(SceneObject& object, const UiFrame& parentFrame, const Mat3& parentTurn, float alpha, bool blocks,
           bool isRoot, IVec2 screen, const Canvas& canvas, const std::function<void(const UiElementVisit&)>& visit)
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
    element.Turn = parentTurn;
    if (isRoot) {
        frame = canvas.Frame(screen);
        element.Rect = UiRect{Vec2(0.0f), Vec2(screen)};
    } else if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        frame = rect->Resolve(parentFrame, element.Rect);
        element.Turn = TurnAbout(parentTurn, object, element.Rect.Min + element.Rect.Size * rect->Pivot);
    } else {
        element.Rect = UiRect{parentFrame.Origin, parentFrame.Scale * parentFrame.Size};
    }
    element.UnitScale = frame.Scale;
    visit(element);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Visit(object.Child(i), frame, element.Turn, alpha, blocks, false, screen, canvas, visit);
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
    Visit(root, canvas.Frame(screen), Mat3(1.0f), alpha, blocks, true, screen, canvas, visit);
}

} // namespace eng
