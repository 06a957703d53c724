#include "utility/tween/ABAnchoredMover.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "utility/SceneExt.h"
#include "utility/tween/TweenExt.h"

namespace sightrun {
namespace {

// The depth of an authored end is dropped: it is never applied, and keeping it in the distance
// would leave a move with a non-zero depth unable to arrive.
eng::Vec3 Flat(const eng::Vec3& point)
{
    return {point.x, point.y, 0.0f};
}

} // namespace

const eng::AutoRegister ABAnchoredMover::Registration([] {
    eng::Register<ABAnchoredMover>("ABAnchoredMover")
        .Field("_initialA", &ABAnchoredMover::_initialA)
        .Field("_destinationB", &ABAnchoredMover::_destinationB)
        .Field("_tweenType", &ABAnchoredMover::_tweenType)
        .Field("_objToMove", &ABAnchoredMover::_objToMove)
        .Field("_movementSpeed", &ABAnchoredMover::_movementSpeed)
        .Field("_tolerance", &ABAnchoredMover::_tolerance)
        .Field("_sqrTolerance", &ABAnchoredMover::_sqrTolerance);
});

void ABAnchoredMover::MoveToA()
{
    MoveTo(_initialA, true);
}

void ABAnchoredMover::MoveToB()
{
    MoveTo(_destinationB, false);
}

void ABAnchoredMover::SnapToA()
{
    SnapTo(_initialA, OnAReached);
}

void ABAnchoredMover::SnapToB()
{
    SnapTo(_destinationB, OnBReached);
}

void ABAnchoredMover::OnSystemUpdate(float deltaTime)
{
    if (!_objToMove) {
        Stop();
        return;
    }
    const eng::Vec2 position = _objToMove->AnchoredPosition();
    const eng::Vec3 next =
        TweenExt::DoOperation(_tweenType, eng::Vec3(position, 0.0f), Destination(), _movementSpeed * deltaTime);
    _objToMove->SetAnchoredPosition(eng::Vec2(next));
    ArriveIfWithin(next, _sqrTolerance);
}

void ABAnchoredMover::MoveTo(const eng::Vec3& end, bool toA)
{
    if (!_objToMove) {
        eng::Log::Error("{}_objToMove not assigned", SceneExt::ComponentName(*this));
        return;
    }
    BeginMove(Flat(end), toA);
}

void ABAnchoredMover::SnapTo(const eng::Vec3& end, const Signal<>& reached)
{
    if (!_objToMove) {
        eng::Log::Error("{}_objToMove not assigned", SceneExt::ComponentName(*this));
        return;
    }
    _objToMove->SetAnchoredPosition(eng::Vec2(end));
    reached.Fire();
}

} // namespace sightrun
