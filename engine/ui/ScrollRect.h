#pragma once
// A scroll view: the finger (or mouse) drags `Content` inside `Viewport`; let go, it glides on with
// its velocity, slowing by `DecelerationRate`, and springs back past the ends when `Elastic`.
// Positions are the content's anchored position in canvas units. Moves along x when `Horizontal`,
// along y when `Vertical`.
//
// The view receives the drag events of the elements inside it (the event system sends them to the
// nearest drag handler up the tree), so a tap on an item still clicks it and a drag on it scrolls.
// Scrolling runs in `Update` on unscaled time, so a slowed game does not slow the menus.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class RectTransform;

/// How a scroll view treats its ends.
enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    /// What moves; its size is the scrollable extent.
    Ref<RectTransform> Content;
    /// The window onto the content; the view's own rect transform when unset.
    Ref<RectTransform> Viewport;
    bool Horizontal = true;
    bool Vertical = false;
    ScrollMovement Movement = ScrollMovement::Elastic;
    /// Seconds the elastic spring takes (roughly) to bring an overshooting content back.
    float Elasticity = 0.1f;
    /// Whether the content glides on after the finger lifts.
    bool Inertia = true;
    /// Fraction of the velocity left after one second of gliding.
    float DecelerationRate = 0.135f;

    /// Fired after every change of the content's position, with the normalized position.
    Event<Vec2> ValueChanged;
    /// Fired when the player starts and stops dragging the view.
    Event<> DragBegan;
    Event<> DragEnded;

    /// Canvas units per second, as the glide moves the content now.
    Vec2 Velocity() const { return _velocity; }
    void SetVelocity(Vec2 velocity) { _velocity = velocity; }
    bool IsDragging() const { return _dragging; }
    /// Stops the glide and the spring.
    void StopMovement() { _velocity = Vec2(0.0f); }

    /// 0 with the content's start at the viewport's start, 1 with its end at the viewport's end
    /// (per axis; 0 when the content fits).
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);

    /// The content's and viewport's sizes in canvas units.
    Vec2 ContentSize() const;
    Vec2 ViewportSize() const;

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    static const AutoRegister Registration;

protected:
    void Update() override;
    void OnDisable() override;

private:
    Vec2 _velocity{0.0f};
    bool _dragging = false;
};

} // namespace eng
