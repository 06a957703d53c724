/*
 * Steps a transform through world space towards the position of a marker. `MoveTo` turns the
 * marker into a fixed point for `BeginMove`, and `OnSystemUpdate` advances from wherever the
 * object currently is, so a position set from elsewhere during a move becomes the start of the
 * next step.
 */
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
        .Field("_pointA", &ABMover::PointA)
        .Field("_pointB", &ABMover::PointB)
        .Field("_tweenType", &ABMover::_tweenType)
        .Field("_objToMove", &ABMover::ObjToMove)
        .Field("_movementSpeed", &ABMover::MovementSpeed)
        .Field("_tolerance", &ABMover::_tolerance)
        .Field("_sqrTolerance", &ABMover::SqrTolerance);
});

void ABMover::MoveToA()
{
    MoveTo(PointA, true);
}

void ABMover::MoveToB()
{
    MoveTo(PointB, false);
}

void ABMover::SnapToA()
{
    SnapTo(PointA, OnAReached);
}

void ABMover::SnapToB()
{
    SnapTo(PointB, OnBReached);
}

void ABMover::OnSystemUpdate(float deltaTime)
{
    if (!ObjToMove) {
        Stop();
        return;
    }
    // At speed 2 and 0.5 s per update the step is 1: an object at 0 heading for 2.5 goes to 1,
    // then 2, then exactly 2.5, because a step that would reach the end returns the end itself.
    // That exact landing is what meets a squared tolerance of 0.
    const eng::Vec3 next =
        TweenExt::DoOperation(_tweenType, ObjToMove->Position(), Destination(), MovementSpeed * deltaTime);
    ObjToMove->SetPosition(next);
    ArriveIfWithin(next, SqrTolerance);
}

void ABMover::MoveTo(const eng::Ref<eng::Transform>& end, bool toA)
{
    if (!end || !ObjToMove) {
        // One name is logged even when both references are missing; the moved object takes
        // precedence.
        eng::Log::Error("{}{} not assigned", SceneExt::ComponentName(*this),
                        !ObjToMove ? "_objToMove" : (toA ? "_pointA" : "_pointB"));
        return;
    }
    // Only the position is passed on, so the marker may move or be freed during the move without
    // changing its course.
    BeginMove(end->Position(), toA);
}

void ABMover::SnapTo(const eng::Ref<eng::Transform>& end, const Signal<>& reached)
{
    if (!end || !ObjToMove) {
        eng::Log::Error("{}{} not assigned", SceneExt::ComponentName(*this), !ObjToMove ? "_objToMove" : "end point");
        return;
    }
    ObjToMove->SetPosition(end->Position());
    reached.Fire();
}

} // namespace sightrun
