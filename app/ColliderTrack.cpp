#include "app/ColliderTrack.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace sightrun::app {

namespace {

using eng::Mat4;
using eng::Vec3;

/// Seconds of motion between two fits of one collider.
constexpr float FitInterval = 0.25f;
/// The shortest repeat period looked for.
constexpr float MinimumPeriod = 0.4f;
/// Placements compared when a model is checked against the past.
constexpr int CheckPoints = 24;
/// Placements compared in the first, rough look at a candidate period.
constexpr int CoarseCheckPoints = 6;
/// Placements summed when a period is narrowed down (more than checked: the sum must be smooth).
constexpr int MisfitPoints = 4 * CheckPoints;
/// Seconds over which a uniform motion's step is measured: short enough that a spin cannot alias.
constexpr float ScrewStepSeconds = 0.1f;
/// Turns smaller than this (radians) over the step count as a straight slide.
constexpr float SmallestTurn = 1e-3f;
/// Narrowing steps of a period's search; each keeps two thirds of the span.
constexpr int RefineSteps = 16;
/// Seconds either side of the last period searched when it is tried again.
constexpr float RetrySpan = 0.02f;
/// Sample spacings either side of a candidate period searched for the true one.
constexpr float CandidateSpanSamples = 3.0f;
/// A candidate period's rough looks allow this many times the tolerance, plus the largest move
/// between two samples.
constexpr float RoughToleranceFactor = 2.0f;
/// A periodic fit allows, on top of the tolerance, this share of the fastest marker's move in one
/// frame of `ReferenceFrameRate`: resampled motion is never exact.
constexpr float PeriodicSlackShare = 0.1f;
constexpr float ReferenceFrameRate = 60.0f;
/// The shortest distance from the centre of a marker placed along a flat axis.
constexpr float SmallestMarkerOffset = 1e-3f;

Mat4 Lerp(const Mat4& a, const Mat4& b, float t)
{
    Mat4 result;
    for (int column = 0; column < 4; ++column) {
        result[column] = a[column] + t * (b[column] - a[column]);
    }
    return result;
}

} // namespace

ColliderTrack::ColliderTrack(eng::Collider& collider) : _collider(&collider), _shape(collider.Shape())
{
    Vec3 extents{0.5f};
    switch (_shape.Kind) {
    case eng::ColliderShapeKind::Box: extents = 0.5f * glm::abs(_shape.Size); break;
    case eng::ColliderShapeKind::Sphere: extents = Vec3(_shape.Radius); break;
    case eng::ColliderShapeKind::Capsule:
        extents = Vec3(_shape.Radius);
        extents[std::clamp(_shape.Direction, 0, 2)] = std::max(_shape.Radius, 0.5f * _shape.Height);
        break;
    }
    // Four points that pin down the placement: the centre and one point along each local axis.
    _markers[0] = _shape.Center;
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 offset{0.0f};
        offset[axis] = std::max(extents[axis], SmallestMarkerOffset);
        _markers[axis + 1] = _shape.Center + offset;
    }
}

bool ColliderTrack::Live() const
{
    const eng::Collider* collider = _collider.Get();
    return collider != nullptr && collider->IsActiveAndEnabled();
}

void ColliderTrack::Clear()
{
    _samples.clear();
    _motion = Motion::Unknown;
    _period = 0.0f;
    _lastFit = -1.0f;
    _maxMarkerSpeed = 0.0f;
    _hasReach = false;
}

void ColliderTrack::Record(float motionTime)
{
    const eng::Collider* collider = _collider.Get();
    if (collider == nullptr) {
        return;
    }
    Sample sample{motionTime, collider->GetTransform().LocalToWorldMatrix()};
    if (!_samples.empty()) {
        const Sample& last = _samples.back();
        if (motionTime <= last.Time) {
            return;
        }
        const float step = motionTime - last.Time;
        _maxMarkerSpeed = std::max(_maxMarkerSpeed, PoseError(last.Pose, sample.Pose) / step);
    }
    const WorldShape placed = PlaceShape(_shape, sample.Pose);
    const Vec3 grow(placed.BoundingRadius());
    if (!_hasReach) {
        _hasReach = true;
        _reachMin = placed.Center - grow;
        _reachMax = placed.Center + grow;
    } else {
        _reachMin = glm::min(_reachMin, placed.Center - grow);
        _reachMax = glm::max(_reachMax, placed.Center + grow);
    }
    _samples.push_back(sample);
    while (_samples.size() > 2 && _samples.front().Time < motionTime - HistorySeconds) {
        _samples.pop_front();
    }
}

float ColliderTrack::PoseError(const Mat4& a, const Mat4& b) const
{
    float worst = 0.0f;
    for (const Vec3& marker : _markers) {
        const eng::Vec4 local(marker, 1.0f);
        worst = std::max(worst, glm::length(Vec3(a * local) - Vec3(b * local)));
    }
    return worst;
}

Mat4 ColliderTrack::PoseAt(float time) const
{
    if (time <= _samples.front().Time) {
        return _samples.front().Pose;
    }
    if (time >= _samples.back().Time) {
        return _samples.back().Pose;
    }
    const auto after =
        std::lower_bound(_samples.begin(), _samples.end(), time, [](const Sample& s, float t) { return s.Time < t; });
    const auto before = after - 1;
    const float span = after->Time - before->Time;
    return Lerp(before->Pose, after->Pose, span > 0.0f ? (time - before->Time) / span : 0.0f);
}

Mat4 ColliderTrack::ApplyScrew(const Screw& screw, float fraction, const Mat4& pose)
{
    Mat4 moved = pose;
    if (screw.Angle == 0.0f) {
        moved[3] = eng::Vec4(Vec3(pose[3]) + fraction * screw.Slide, 1.0f);
        return moved;
    }
    const eng::Quat turn = glm::angleAxis(fraction * screw.Angle, screw.Axis);
    for (int column = 0; column < 3; ++column) {
        moved[column] = eng::Vec4(turn * Vec3(pose[column]), 0.0f);
    }
    moved[3] = eng::Vec4(turn * (Vec3(pose[3]) - screw.Pivot) + screw.Pivot + fraction * screw.Slide, 1.0f);
    return moved;
}

bool ColliderTrack::FitUniform(float tolerance)
{
    const Sample& now = _samples.back();
    std::size_t reference = _samples.size() - 2;
    while (reference > 0 && _samples[reference].Time > now.Time - ScrewStepSeconds) {
        --reference;
    }
    const Sample& before = _samples[reference];
    const Mat4 step = now.Pose * glm::inverse(before.Pose);
    Screw screw;
    screw.Seconds = now.Time - before.Time;
    eng::Quat turn = glm::normalize(glm::quat_cast(glm::mat3(step)));
    if (turn.w < 0.0f) {
        turn = -turn;
    }
    const Vec3 move(step[3]);
    // atan2 keeps small angles exact where acos of a number near 1 would turn float noise into
    // a turn about a pivot far away.
    const float angle = 2.0f * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), turn.w);
    if (angle < SmallestTurn) {
        screw.Slide = move;
    } else {
        screw.Angle = angle;
        screw.Axis = glm::normalize(Vec3(turn.x, turn.y, turn.z));
        screw.Slide = glm::dot(move, screw.Axis) * screw.Axis;
        const Vec3 across = move - screw.Slide;
        screw.Pivot = 0.5f * (across + glm::cross(screw.Axis, across) / std::tan(0.5f * angle));
    }
    for (int k = 1; k <= CheckPoints; ++k) {
        const float back = MinimumWindow * static_cast<float>(k) / CheckPoints;
        if (PoseError(ApplyScrew(screw, -back / screw.Seconds, now.Pose), PoseAt(now.Time - back)) > tolerance) {
            return false;
        }
    }
    _screw = screw;
    return true;
}

float ColliderTrack::PeriodError(float period, float window, int points) const
{
    const float now = _samples.back().Time;
    float worst = 0.0f;
    for (int k = 0; k <= points; ++k) {
        const float back = window * static_cast<float>(k) / static_cast<float>(points);
        worst = std::max(worst, PoseError(PoseAt(now - back), PoseAt(now - back - period)));
    }
    return worst;
}

float ColliderTrack::PeriodMisfit(float period, float window) const
{
    // The sum of squares is smooth around the true period even where the motion rests, which the
    // largest error is not.
    const float now = _samples.back().Time;
    float sum = 0.0f;
    for (int k = 0; k <= MisfitPoints; ++k) {
        const float back = window * static_cast<float>(k) / static_cast<float>(MisfitPoints);
        const float error = PoseError(PoseAt(now - back), PoseAt(now - back - period));
        sum += error * error;
    }
    return sum;
}

float ColliderTrack::RefinePeriod(float period, float spacing, float window) const
{
    float low = period - spacing;
    float high = period + spacing;
    for (int step = 0; step < RefineSteps; ++step) {
        const float m1 = low + (high - low) / 3.0f;
        const float m2 = high - (high - low) / 3.0f;
        if (PeriodMisfit(m1, window) <= PeriodMisfit(m2, window)) {
            high = m2;
        } else {
            low = m1;
        }
    }
    return 0.5f * (low + high);
}

bool ColliderTrack::FitPeriodic(float tolerance)
{
    const float now = _samples.back().Time;
    const float seen = now - _samples.front().Time;
    const Mat4& current = _samples.back().Pose;
    // The period found last time usually still holds: try it first.
    if (_period > 0.0f && _period + std::max(_period, MinimumWindow) <= seen) {
        const float window = std::max(_period, MinimumWindow);
        const float refined = RefinePeriod(_period, RetrySpan, window);
        if (PeriodError(refined, window, CheckPoints) <= tolerance) {
            _period = refined;
            return true;
        }
    }
    for (std::size_t j = _samples.size() - 1; j-- > 0;) {
        const float period = now - _samples[j].Time;
        if (period < MinimumPeriod) {
            continue;
        }
        const float window = std::max(period, MinimumWindow);
        if (period + window > seen) {
            break;
        }
        const float spacing = _samples[j + 1].Time - _samples[j].Time; // j is never the newest
        const float roughTolerance = RoughToleranceFactor * tolerance + _maxMarkerSpeed * spacing;
        if (PoseError(current, _samples[j].Pose) > roughTolerance) {
            continue;
        }
        // The true period lies between samples: a rough look first, then narrow it down before
        // judging it.
        if (PeriodError(period, window, CoarseCheckPoints) > roughTolerance) {
            continue;
        }
        // The first candidate that passes may sit a few samples off the true period.
        const float refined = RefinePeriod(period, CandidateSpanSamples * spacing, window);
        if (PeriodError(refined, window, CheckPoints) <= tolerance) {
            _period = refined;
            return true;
        }
    }
    return false;
}

ColliderTrack::Motion ColliderTrack::Fit(float tolerance)
{
    if (_samples.size() < 3) {
        _motion = Motion::Unknown;
        return _motion;
    }
    const float now = _samples.back().Time;
    if (_lastFit >= 0.0f && now - _lastFit < FitInterval && now >= _lastFit) {
        return _motion;
    }
    _lastFit = now;
    _motion = Motion::Unknown;
    if (now - _samples.front().Time < MinimumWindow) {
        return _motion;
    }
    if (FitUniform(tolerance)) {
        _motion = Motion::Uniform;
    } else if (const float loose = tolerance + PeriodicSlackShare * _maxMarkerSpeed / ReferenceFrameRate;
               FitPeriodic(loose)) {
        _motion = Motion::Periodic;
    }
    return _motion;
}

Mat4 ColliderTrack::PoseAhead(float ahead) const
{
    const Sample& now = _samples.back();
    switch (_motion) {
    case Motion::Uniform: return ApplyScrew(_screw, ahead / _screw.Seconds, now.Pose);
    case Motion::Periodic: {
        const float cycles = std::ceil(ahead / _period);
        return PoseAt(now.Time + ahead - cycles * _period);
    }
    case Motion::Unknown: break;
    }
    return now.Pose;
}

WorldShape ColliderTrack::ShapeAhead(float ahead) const
{
    if (_samples.empty()) {
        const eng::Collider* collider = _collider.Get();
        return PlaceShape(_shape, collider != nullptr ? collider->GetTransform().LocalToWorldMatrix() : Mat4(1.0f));
    }
    return PlaceShape(_shape, PoseAhead(std::max(ahead, 0.0f)));
}

} // namespace sightrun::app
