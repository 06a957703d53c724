#include "utility/tween/ABMover.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "utility/SceneExt.h"
#include "utility/tween/TweenExt.h"

namespace sightrun {

const eng::AutoRegister ABMover::Registration([] {
    eng::RegisterEnum<TweenType>("TweenType", {{"MoveTowards", TweenType::MoveTowards}});
    eng::Register<ABMover>("ABMover")
        .Field("_pointA", &ABMover::_pointA)
        .Field("_pointB", &ABMover::_pointB)
        .Field("_tweenType", &ABMover::_tweenType)
        .Field("_objToMove", &ABMover::_objToMove)
        .Field("_movementSpeed", &ABMover::_movementSpeed)
        .Field("_tolerance", &ABMover::_tolerance)
        .Field("_sqrTolerance", &ABMover::_sqrTolerance);
});

void ABMover::MoveToA()
{
    MoveTo(_pointA, true);
}

void ABMover::MoveToB()
{
    MoveTo(_pointB, false);
}

void ABMover::SnapToA()
{
    SnapTo(_pointA, OnAReached);
}

void ABMover::SnapToB()
{
    SnapTo(_pointB, OnBReached);
}

void ABMover::OnSystemUpdate(float deltaTime)
{
    if (!_objToMove) {
        Stop();
        return;
    }
    const eng::Vec3 next =
        TweenExt::DoOperation(_tweenType, _objToMove->Position(), Destination(), _movementSpeed * deltaTime);
    _objToMove->SetPosition(next);
    ArriveIfWithin(next, _sqrTolerance);
}

void ABMover::MoveTo(const eng::Ref<eng::Transform>& end, bool toA)
{
    if (!end || !_objToMove) {
        eng::Log::Error("{}{} not assigned", SceneExt::ComponentName(*this),
                        !_objToMove ? "_objToMove" : (toA ? "_pointA" : "_pointB"));
        return;
    }
    BeginMove(end->Position(), toA);
}

void ABMover::SnapTo(const eng::Ref<eng::Transform>& end, const Signal<>& reached)
{
    if (!end || !_objToMove) {
        eng::Log::Error("{}{} not assigned", SceneExt::ComponentName(*this), !_objToMove ? "_objToMove" : "end point");
        return;
    }
    _objToMove->SetPosition(end->Position());
    reached.Fire();
}

} // namespace sightrun
