/*
 * Steps an interface element towards one of two anchored positions on each update. `MoveTo` checks
 * the element and hands the flattened end to `BeginMove`; `OnSystemUpdate` then reads the current
 * position, advances it and lets `ArriveIfWithin` judge the result. Snapping bypasses that path:
 * it writes the position and fires the signal directly.
 */
#include "utility/tween/ABAnchoredMover.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "utility/SceneExt.h"
#include "utility/tween/TweenExt.h"

namespace sightrun {
namespace {

// The depth of an authored end is dropped: it is never applied, and keeping it in the distance
// would leave a move with a non-zero depth unable to arrive.
eng::Vec3 WithoutDepth(const eng::Vec3& point)
{
    return {point.x, point.y, 0.0f};
}

} // namespace

const eng::AutoRegister ABAnchoredMover::Registration([] {
    eng::Register<ABAnchoredMover>("ABAnchoredMover")
        .Field("_initialA", &ABAnchoredMover::InitialA)
        .Field("_destinationB", &ABAnchoredMover::DestinationB)
        .Field("_tweenType", &ABAnchoredMover::_tweenType)
        .Field("_objToMove", &ABAnchoredMover::ObjToMove)
        .Field("_movementSpeed", &ABAnchoredMover::MovementSpeed)
        .Field("_tolerance", &ABAnchoredMover::_tolerance)
        .Field("_sqrTolerance", &ABAnchoredMover::SqrTolerance);
});

void ABAnchoredMover::MoveToA()
{
    MoveTo(InitialA, true);
}

void ABAnchoredMover::MoveToB()
{
    MoveTo(DestinationB, false);
}

void ABAnchoredMover::SnapToA()
{
    SnapTo(InitialA, OnAReached);
}

void ABAnchoredMover::SnapToB()
{
    SnapTo(DestinationB, OnBReached);
}

void ABAnchoredMover::OnSystemUpdate(float deltaTime)
{
    // The element can be freed in the middle of a move; stopping here avoids using a null
    // reference.
    if (!ObjToMove) {
        Stop();
        return;
    }
    const eng::Vec2 position = ObjToMove->AnchoredPosition();
    // The step is a distance along the straight line, not per axis: from (0, 0) to (30, 40) at
    // speed 100 and 0.1 s it is 10 units, which gives (6, 8). The start has depth 0 every time,
    // matching the flattened destination.
    const eng::Vec3 next =
        TweenExt::DoOperation(_tweenType, eng::Vec3(position, 0.0f), Destination(), MovementSpeed * deltaTime);
    ObjToMove->SetAnchoredPosition(eng::Vec2(next));
    ArriveIfWithin(next, SqrTolerance);
}

void ABAnchoredMover::MoveTo(const eng::Vec3& end, bool toA)
{
    if (!ObjToMove) {
        eng::Log::Error("{}_objToMove not assigned", SceneExt::ComponentName(*this));
        return;
    }
    BeginMove(WithoutDepth(end), toA);
}

void ABAnchoredMover::SnapTo(const eng::Vec3& end, const Signal<>& reached)
{
    if (!ObjToMove) {
        eng::Log::Error("{}_objToMove not assigned", SceneExt::ComponentName(*this));
        return;
    }
    // The move state is left alone, so a running move carries on from this position at its next
    // update. The signal comes last, so its handlers already see the new position.
    ObjToMove->SetAnchoredPosition(eng::Vec2(end));
    reached.Fire();
}

} // namespace sightrun
