#pragma once
// Moves an interface element's anchored position between two configured points at a constant
// speed and announces each arrival. Only x and y of the ends are used: an anchored position has
// no depth. The element stops where the step that came within `SqrTolerance` put it.

#include "core/Signal.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "utility/tween/AnchoredRect.h"
#include "utility/tween/TweenType.h"
#include "utility/tween/TwoPointMover.h"

namespace eng {
class AutoRegister;
}

namespace sightrun {

class ABAnchoredMover : public TwoPointMover {
public:
    /// Heads for `InitialA`; a missing element is logged and nothing moves.
    void MoveToA();
    /// Heads for `DestinationB`.
    void MoveToB();
    /// Puts the element on that end at once and fires its signal; a move under way goes on.
    void SnapToA();
    void SnapToB();

    /// The two anchored positions (content; only x and y are applied).
    eng::Vec3 InitialA{0.0f};
    eng::Vec3 DestinationB{0.0f};
    /// The rectangle of the element moved (content).
    eng::Ref<AnchoredRect> ObjToMove;
    /// Interface units per second.
    float MovementSpeed = 2.0f;
    /// Arrival when the squared distance to the destination is at most this.
    float SqrTolerance = 0.0f;

    static const eng::AutoRegister Registration;

protected:
    void OnSystemUpdate(float deltaTime) override;

private:
    void MoveTo(const eng::Vec3& end, bool toA);
    void SnapTo(const eng::Vec3& end, const Signal<>& reached);

    TweenType _tweenType = TweenType::MoveTowards;
    /// Authoring value; arrival is decided by `SqrTolerance`.
    float _tolerance = 0.1f;
};

} // namespace sightrun
