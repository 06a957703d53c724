#pragma once
// What the event system tells interface components about the pointer. A component receives an
// event by implementing its interface; the event goes to the nearest live component implementing it
// on the hit element or one of its parents, so a press on a button's label reaches the button.

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace eng {

class SceneObject;

struct PointerEventData {
    int FingerId = 0;
    Vec2 Position{0.0f};      ///< screen pixels, bottom-left origin
    Vec2 PressPosition{0.0f}; ///< where the press began
    Vec2 Delta{0.0f};         ///< movement since the previous frame
    /// The element under the pointer now (null over nothing).
    Ref<SceneObject> CurrentTarget;
    /// The element the press began on.
    Ref<SceneObject> PressTarget;
    bool Dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

/// Sent to the receiver of the press when the finger lifts (or the touch is taken away).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

/// Sent when the finger lifts over the same click receiver it pressed, without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

/// Sent every frame the finger moves once a drag has begun.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

} // namespace eng
