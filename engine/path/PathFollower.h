#pragma once
// Moves its object along a road (`Spline`) at a speed in road units per second of scaled time,
// facing along the road, and reports every control point it passes.
//
// Frame phase: the follower moves in its component `Update`, by `Speed() * Time::DeltaTime()`.
// A speed set during a frame's routines or tweens therefore takes effect in the next frame's
// move, and the late phase (cameras) always sees the position of the current frame.
//
// Crossing rule: a point at distance d is reached by a move from `from` to `to` when
// from < d <= to (forward) or to <= d < from (backward). Points are reported one by one, in the
// order passed, after the object has been placed at `to`; a point the follower starts on
// (including one it was set onto with `SetAbsolutePosition`) is not reported. At either end of the
// road the follower stops there; its speed is left as it was.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/TypeRegistry.h"
#include "engine/path/Spline.h"

#include <cstdint>
#include <vector>

namespace eng {

class ControlPoint;

class PathFollower : public Component {
public:
    /// Road units per second of scaled time; negative runs back towards the start.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    /// Distance along the road from its start, in road units.
    float AbsolutePosition() const { return _position; }
    /// Places the follower at `distance` (clamped to the road) at once, reporting no point. A
    /// jump: a continuous rigid body on the object is not swept along it.
    void SetAbsolutePosition(float distance);

    /// The road followed, or null.
    Spline* Road() const { return _road.Get(); }
    /// Follows `road` (null: none) from the current absolute position, clamped to its length,
    /// and places the object there at once.
    void SetRoad(Spline* road);

    /// The road's control points in order, with their tags and distances; empty without a road.
    const std::vector<Ref<ControlPoint>>& ControlPoints() const;
    /// Rebuilds the road's cached geometry and places the object on the rebuilt curve.
    void Refresh();

    /// Moves by `distance` road units now, reporting the points passed (the frame update calls it
    /// with speed times delta time).
    void Move(float distance);
    /// True when the follower stands at the end of a road that has length.
    bool IsAtEnd() const;

    /// Raised with each control point the follower passes, in the order passed.
    Event<ControlPoint&> ControlPointReached;

    /// Content fields: "speed" (the initial speed), "road" (a `Spline` to follow).
    static const AutoRegister Registration;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void Place();
    void SkipSweepOfJump();
    void ReportCrossed(float from, float to);

    Ref<Spline> _road;
    float _speed = 0.0f;
    float _position = 0.0f;
    // Changes whenever the position is set or the road replaced: a listener doing either during
    // a report ends the reports of that move.
    std::uint32_t _jumps = 0;
};

} // namespace eng
