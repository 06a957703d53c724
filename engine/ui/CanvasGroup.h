#pragma once
// An opacity group: its alpha multiplies into everything drawn by its object and the descendants,
// and its switches gate their input. Groups nest: alphas multiply, and a control takes input only
// while every enclosing group is interactable; raycasts pass through an element while any
// enclosing group does not block them. A disabled group has no effect.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

namespace eng {

class SceneObject;

class CanvasGroup : public Component {
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;

    /// Product of the live groups' alphas on `object` and its parents (clamped to 0..1 each).
    static float EffectiveAlpha(const SceneObject& object);
    /// False when a live group on `object` or a parent is not interactable.
    static bool AllowsInteraction(const SceneObject& object);
    /// False when a live group on `object` or a parent lets raycasts through.
    static bool BlocksRaycastsAt(const SceneObject& object);

    static const AutoRegister Registration;
};

} // namespace eng
