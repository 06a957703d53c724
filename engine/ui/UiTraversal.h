#pragma once
// Walks an interface tree in drawing order (a parent before its children, children in order),
// resolving each element's rectangle, its turn, the placement of 3D content under it and the
// opacity and raycast switches of its groups once per level instead of once per element.

#include "engine/math/Math.h"
#include "engine/ui/UiRect.h"

#include <functional>

namespace eng {

class Canvas;
class SceneObject;

struct UiElementVisit {
    SceneObject* Object = nullptr;
    UiRect Rect;          ///< the element's rectangle, or its parent's for a plain object
    Vec2 UnitScale{1.0f}; ///< pixels per local unit inside the element
    float Alpha = 1.0f;   ///< product of the enclosing groups' alphas
    bool BlocksRaycasts = true;
    /// The turns of the element and its parents about their pivots (each object's rotation about
    /// the axis out of the screen), as a 2D affine map of interface space to apply to what the
    /// element draws. Rectangles, and so raycasts, stay unturned.
    Mat3 Turn{1.0f};
    /// This object's space in interface space (pixels, origin bottom left, y up, z away from the
    /// viewer), for 3D content: an element's (or the canvas's) is its pivot point, one local unit
    /// `UnitScale` pixels (depth like the mean of x and y), turned with `Turn` and half round
    /// about y so that its +Z faces the viewer; a plain object's is its parent's times its own
    /// local position, rotation and scale.
    Mat4 Placement{1.0f};
};

using UiVisitor = std::function<void(const UiElementVisit&)>;

/// Calls `visit` for the canvas's object and every active descendant, in drawing order, on a screen
/// of `screen` pixels; `leave` (if set) for each of them again once its children are done.
void ForEachUiElement(const Canvas& canvas, IVec2 screen, const UiVisitor& visit, const UiVisitor& leave = {});

} // namespace eng
