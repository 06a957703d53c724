#pragma once
// What the two movers share: the end being headed for, the arrival signals, and the rule that a
// move ends (and announces itself) once a step comes within the tolerance of its destination.
// The movers differ only in what they move and how they read and write its position.

#include "core/Signal.h"
#include "engine/math/Math.h"
#include "utility/tween/Tweener.h"

namespace sightrun {

class TwoPointMover : public Tweener {
public:
    void Stop() override;

    /// Fired when a move towards that end arrives, or on a snap to it.
    Signal<> OnAReached{"OnAReached"};
    Signal<> OnBReached{"OnBReached"};

protected:
    void OnDisable() override;

    /// Starts heading for `destination` (end A when `toA`), stepped by the frame dispatcher.
    void BeginMove(const eng::Vec3& destination, bool toA);
    const eng::Vec3& Destination() const { return _destination; }
    /// After a step that put the object at `reached`: ends the move and fires the end's signal
    /// when it is within `sqrTolerance` (squared distance) of the destination.
    void ArriveIfWithin(const eng::Vec3& reached, float sqrTolerance);

private:
    eng::Vec3 _destination{0.0f};
    bool _aDest = false;
    bool _bDest = false;
};

} // namespace sightrun
