#pragma once
// Moves a transform between the world positions of two marker transforms at a constant speed and
// announces each arrival. The object stops where the step that came within `SqrTolerance` of the
// destination put it; it is not snapped onto the end.

#include "core/Signal.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "utility/tween/TweenType.h"
#include "utility/tween/TwoPointMover.h"

namespace eng {
class AutoRegister;
class Transform;
} // namespace eng

namespace sightrun {

class ABMover : public TwoPointMover {
public:
    /// Heads for `PointA`'s world position as it is now; a missing marker or object is logged
    /// and nothing moves.
    void MoveToA();
    void MoveToB();
    /// Puts the object on that end at once and fires its signal; a move under way goes on.
    void SnapToA();
    void SnapToB();

    /// Markers whose world positions are the two ends, read when a move starts (content).
    eng::Ref<eng::Transform> PointA;
    eng::Ref<eng::Transform> PointB;
    /// The object moved, in world space (content).
    eng::Ref<eng::Transform> ObjToMove;
    /// World units per second.
    float MovementSpeed = 2.0f;
    /// Arrival when the squared distance to the destination is at most this.
    float SqrTolerance = 0.0f;

    /// Also registers the `TweenType` names, which the other two-point tweens use too.
    static const eng::AutoRegister Registration;

protected:
    void OnSystemUpdate(float deltaTime) override;

private:
    void MoveTo(const eng::Ref<eng::Transform>& end, bool toA);
    void SnapTo(const eng::Ref<eng::Transform>& end, const Signal<>& reached);

    TweenType _tweenType = TweenType::MoveTowards;
    /// Authoring value; arrival is decided by `SqrTolerance`.
    float _tolerance = 0.1f;
};

} // namespace sightrun
