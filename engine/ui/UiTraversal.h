#pragma once
// Walks an interface tree in drawing order (a parent before its children, children in order),
// resolving each element's rectangle, its turn and the opacity and raycast switches of its groups
// once per level instead of once per element.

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
};

/// Calls `visit` for the canvas's object and every active descendant, in drawing order, on a screen
/// of `screen` pixels.
void ForEachUiElement(const Canvas& canvas, IVec2 screen, const std::function<void(const UiElementVisit&)>& visit);

} // namespace eng
