/*
 * Scales an object towards one of two local scales, stopping at the end or turning back while
 * looping. `ScaleTo` sets the destination and joins the updates, `OnSystemUpdate` waits out any
 * pause and takes one step, and `Arrive` either finishes or aims at the other end. The current
 * scale is read from the object on each step, so snapping during a move shifts its start but does
 * not end it.
 */
#include "utility/tween/ABScaler.h"

#include "core/UpdateManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "utility/SceneExt.h"
#include "utility/tween/TweenExt.h"

namespace sightrun {

const eng::AutoRegister ABScaler::Registration([] {
    eng::Register<ABScaler>("ABScaler")
        .Field("_scaleA", &ABScaler::ScaleA)
        .Field("_scaleB", &ABScaler::ScaleB)
        .Field("_tweenType", &ABScaler::_tweenType)
        .Field("_objToScale", &ABScaler::ObjToScale)
        .Field("_loop", &ABScaler::_loop)
        .Field("_delayBetweenLoops", &ABScaler::DelayBetweenLoops)
        .Field("_scaleSpeed", &ABScaler::ScaleSpeed)
        .Field("_tolerance", &ABScaler::_tolerance)
        .Field("_sqrTolerance", &ABScaler::SqrTolerance);
});

void ABScaler::DoScaleA()
{
    ScaleTo(true);
}

void ABScaler::DoScaleB()
{
    ScaleTo(false);
}

void ABScaler::SnapToA()
{
    if (ObjToScale) {
        ObjToScale->SetLocalScale(ScaleA);
    }
}

void ABScaler::SnapToB()
{
    if (ObjToScale) {
        ObjToScale->SetLocalScale(ScaleB);
    }
}

void ABScaler::Stop()
{
    SetIsRunning(false);
    StopUpdate(*this);
}

void ABScaler::SetLooping(bool looping)
{
    // Switching looping off lets the current pass finish: `Arrive` then stops at its end.
    // Switching it on discards an earlier count, so `SetLoopCount` has to come after this call.
    _loop = looping;
    if (looping) {
        _loopCount = -1;
    }
}

void ABScaler::OnDisable()
{
    // Leaves the updates for good: after enabling, a new `DoScaleA` or `DoScaleB` is needed to
    // move again.
    Stop();
}

void ABScaler::OnSystemUpdate(float deltaTime)
{
    // With a pause of 0.5 and updates of 0.2 s the timer reads 0.3, 0.1, then -0.1, and that third
    // update already takes a full step.
    _delayTimer -= deltaTime;
    if (_delayTimer > 0.0f) {
        return;
    }
    if (!ObjToScale) {
        Stop();
        return;
    }
    // Speed is measured along the scale vector: going from 1 to 2 on all three axes covers about
    // 1.73 units, so at speed 2 each axis changes by about 1.15 per second.
    const eng::Vec3 next =
        TweenExt::DoOperation(_tweenType, ObjToScale->LocalScale(), _destScale, ScaleSpeed * deltaTime);
    ObjToScale->SetLocalScale(next);
    const eng::Vec3 left = _destScale - next;
    if (glm::dot(left, left) <= SqrTolerance) {
        Arrive();
    }
}

void ABScaler::ScaleTo(bool toA)
{
    if (!ObjToScale) {
        eng::Log::Error("{}_objToScale not assigned", SceneExt::ComponentName(*this));
        return;
    }
    SetIsRunning(true);
    _aScale = toA;
    _bScale = !toA;
    // Clears a pause left over from a loop, so a new request starts at the next update.
    _delayTimer = 0.0f;
    _destScale = toA ? ScaleA : ScaleB;
    StartUpdate(*this);
}

void ABScaler::Arrive()
{
    const bool atA = _aScale;
    if (!_loop) {
        // Stopped before the signal fires, so a handler that starts a new move is not cancelled
        // afterwards.
        SetIsRunning(false);
        StopUpdate(*this);
        (atA ? OnScaleADone : OnScaleBDone).Fire();
        return;
    }
    // Only the end the move heads for counts: testing both ends would find the scale still near
    // the end it just left and count that end again on every frame of the way out.
    _aScale = !atA;
    _bScale = atA;
    _destScale = atA ? ScaleB : ScaleA;
    _delayTimer = DelayBetweenLoops;
    // A count of 2 started towards B drops to 1 at B and to 0 back at A, where it stops. A count
    // of -1 fails the first test and is never reduced.
    if (_loopCount >= 1 && --_loopCount == 0) {
        SetIsRunning(false);
        StopUpdate(*this);
    }
    (atA ? OnScaleADone : OnScaleBDone).Fire();
}

} // namespace sightrun
