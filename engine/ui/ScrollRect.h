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

    /// How far the content has scrolled from its start, in canvas units per axis: x from the
    /// viewport's left edge, y from its top edge (overshoot past an end included).
    Vec2 ScrollOffset() const;
    /// Moves the content to `offset` at once (the axes the view scrolls); `ValueChanged` fires
    /// now when the content moved.
    void SetScrollOffset(Vec2 offset);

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
    struct Bounds {
        Vec2 ContentMin{0.0f}, ContentMax{0.0f}, ViewMin{0.0f}, ViewMax{0.0f};
    };

    RectTransform* ViewRect() const;
    /// Content and viewport edges, in the units of the content's anchored position.
    Bounds Measure() const;
    /// Screen pixels per unit of the content's anchored position.
    Vec2 UnitScale() const;
    /// How far the content must move to sit inside the viewport once moved by `delta`.
    Vec2 OutOfBounds(Vec2 delta) const;
    /// Moves the content by `delta` (only along the axes it scrolls).
    void MoveContent(Vec2 delta);
    /// The content's effective position: its anchored position plus its transform's offset.
    Vec2 ContentPosition() const;
    /// Fires `ValueChanged` when the content has moved since the last report.
    void ReportMovement();

    Vec2 _velocity{0.0f};
    bool _dragging = false;
    Vec2 _pointerStart{0.0f};     ///< pointer at drag start, in content units
    Vec2 _contentStart{0.0f};     ///< content's anchored position at drag start
    Vec2 _previousPosition{0.0f}; ///< position at the last report or velocity sample
    Vec2 _reportedPosition{0.0f};
    bool _reported = false;
};

} // namespace eng
