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

/// The space of 3D content on an element whose pivot lies at `pivot` (see UiElementVisit).
Mat4 ElementPlacement(const Mat3& turn, Vec2 pivot, Vec2 unitScale)
{
    // The turn's 2D affine map, lifted to leave depth alone.
    const Mat4 turned(Vec4(turn[0].x, turn[0].y, 0.0f, 0.0f), Vec4(turn[1].x, turn[1].y, 0.0f, 0.0f),
                      Vec4(0.0f, 0.0f, 1.0f, 0.0f), Vec4(turn[2].x, turn[2].y, 0.0f, 1.0f));
    // Columns: x and z mirrored by the half turn about y, all three scaled, then the pivot.
    const float depth = 0.5f * (unitScale.x + unitScale.y);
    const Mat4 local(Vec4(-unitScale.x, 0.0f, 0.0f, 0.0f), Vec4(0.0f, unitScale.y, 0.0f, 0.0f),
                     Vec4(0.0f, 0.0f, -depth, 0.0f), Vec4(pivot, 0.0f, 1.0f));
    return turned * local;
}

/// `parent` followed by `object`'s local position, rotation and scale.
Mat4 PlainPlacement(const Mat4& parent, const SceneObject& object)
{
    const Transform& transform = object.GetTransform();
    Mat4 local = glm::mat4_cast(transform.LocalRotation());
    const Vec3 scale = transform.LocalScale();
    local[0] *= scale.x;
    local[1] *= scale.y;
    local[2] *= scale.z;
    local[3] = Vec4(transform.LocalPosition(), 1.0f);
    return parent * local;
}

void Visit(SceneObject& object, const UiFrame& parentFrame, const Mat3& parentTurn, const Mat4& parentPlacement,
           float alpha, bool blocks, bool isRoot, IVec2 screen, const Canvas& canvas, const UiVisitor& visit,
           const UiVisitor& leave)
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
        element.Placement = ElementPlacement(element.Turn, Vec2(0.0f), frame.Scale);
    } else if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        frame = rect->Resolve(parentFrame, element.Rect);
        const Vec2 pivot = element.Rect.Min + element.Rect.Size * rect->Pivot;
        element.Turn = TurnAbout(parentTurn, object, pivot);
        element.Placement = ElementPlacement(element.Turn, pivot, frame.Scale);
    } else {
        element.Rect = UiRect{parentFrame.Origin, parentFrame.Scale * parentFrame.Size};
        element.Placement = PlainPlacement(parentPlacement, object);
    }
    element.UnitScale = frame.Scale;
    visit(element);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Visit(object.Child(i), frame, element.Turn, element.Placement, alpha, blocks, false, screen, canvas, visit,
              leave);
    }
    if (leave) {
        leave(element);
    }
}

} // namespace

void ForEachUiElement(const Canvas& canvas, IVec2 screen, const UiVisitor& visit, const UiVisitor& leave)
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
    Visit(root, canvas.Frame(screen), Mat3(1.0f), Mat4(1.0f), alpha, blocks, true, screen, canvas, visit, leave);
}

} // namespace eng
