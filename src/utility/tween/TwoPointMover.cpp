/*
 * Carries a move from BeginMove to its end: arrival stops the frame updates and then fires the
 * signal of the end reached, while Stop and OnDisable end it without a signal.
 */
#include "utility/tween/TwoPointMover.h"

#include "core/UpdateManager.h"

namespace sightrun {

void TwoPointMover::Stop()
{
    _aDest = false;
    _bDest = false;
    SetIsRunning(false);
    StopUpdate(*this);
}

void TwoPointMover::OnDisable()
{
    // Nothing moves while disabled, so the move no longer counts as running either.
    SetIsRunning(false);
    StopUpdate(*this);
}

void TwoPointMover::BeginMove(const eng::Vec3& destination, bool toA)
{
    _destination = destination;
    _aDest = toA;
    _bDest = !toA;
    SetIsRunning(true);
    StartUpdate(*this);
}

void TwoPointMover::ArriveIfWithin(const eng::Vec3& reached, float sqrTolerance)
{
    const eng::Vec3 left = _destination - reached;
    if (glm::dot(left, left) > sqrTolerance) {
        return;
    }
    // The move is closed before the signal fires, so a move begun by a handler stays running.
    SetIsRunning(false);
    StopUpdate(*this);
    if (_aDest) {
        OnAReached.Fire();
    } else if (_bDest) {
        OnBReached.Fire();
    }
}

} // namespace sightrun
