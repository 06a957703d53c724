#include "engine/path/PathFollower.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/path/ControlPoint.h"
#include "engine/path/Spline.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace eng {
namespace {

const std::vector<Ref<ControlPoint>> NoPoints;

} // namespace

const AutoRegister PathFollower::Registration([] {
    Register<PathFollower>("PathFollower").Field("speed", &PathFollower::_speed).Field("road", &PathFollower::_road);
});

void PathFollower::SetAbsolutePosition(float distance)
{
    ++_jumps;
    _position = distance;
    Place();
    SkipSweepOfJump();
}

void PathFollower::SetRoad(Spline* road)
{
    ++_jumps;
    _road = road;
    Place();
    SkipSweepOfJump();
}

void PathFollower::SkipSweepOfJump()
{
    // A continuous body would otherwise find contacts on the straight line from where it was.
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        body->SkipSweep();
    }
}

const std::vector<Ref<ControlPoint>>& PathFollower::ControlPoints() const
{
    const Spline* road = _road.Get();
    return road != nullptr ? road->ControlPoints() : NoPoints;
}

void PathFollower::Refresh()
{
    if (Spline* road = _road.Get()) {
        road->Refresh();
        Place();
    }
}

bool PathFollower::IsAtEnd() const
{
    const Spline* road = _road.Get();
    return road != nullptr && road->Length() > 0.0f && _position >= road->Length();
}

void PathFollower::OnEnable()
{
    Place();
}

void PathFollower::Start()
{
    // A follower loaded from content gets its road before or after it is enabled; either way it
    // stands on the road from its first frame.
    Place();
}

void PathFollower::Update()
{
    if (_speed != 0.0f) {
        Move(_speed * Time::DeltaTime());
    }
}

void PathFollower::Move(float distance)
{
    if (!_road) {
        return;
    }
    const float from = std::clamp(_position, 0.0f, _road->Length());
    _position = from + distance;
    Place();
    ReportCrossed(from, _position);
}

void PathFollower::Place()
{
    const Spline* road = _road.Get();
    if (road == nullptr) {
        return;
    }
    _position = std::clamp(_position, 0.0f, road->Length());
    Transform& transform = GetTransform();
    transform.SetPosition(road->PositionAt(_position));
    transform.SetRotation(road->RotationAt(_position));
}

void PathFollower::ReportCrossed(float from, float to)
{
    if (from == to) {
        return;
    }
    const std::uint32_t jumps = _jumps;
    const Spline* road = _road.Get();
    const std::uint32_t version = road->Version();
    const std::size_t count = road->ControlPoints().size();
    const bool forward = to > from;
    // Distances never decrease along the list, so the points passed form one run of it.
    std::size_t index = 0;
    while (index < count &&
           (forward ? road->ControlPointDistance(index) <= from : road->ControlPointDistance(index) < to)) {
        ++index;
    }
    std::size_t end = index;
    while (end < count && (forward ? road->ControlPointDistance(end) <= to : road->ControlPointDistance(end) < from)) {
        ++end;
    }
    for (std::size_t step = 0; step < end - index; ++step) {
        const std::size_t at = forward ? index + step : end - 1 - step;
        // A listener may move the follower, swap or rebuild its road, or destroy a point.
        if (_jumps != jumps || _road.Get() != road || road->Version() != version) {
            return;
        }
        const Ref<ControlPoint> point = road->ControlPoints()[at];
        if (point) {
            ControlPointReached.Fire(*point);
        }
    }
}

} // namespace eng
