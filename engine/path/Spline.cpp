/*
 * Turns the road's child points into cubic segments and a table of cumulative length, then answers
 * queries by distance. Build fills every cache in one pass, and the const queries trigger it on
 * first use through EnsureBuilt. A query goes from distance to curve parameter (ParamAt), from
 * parameter to segment and local u (SegmentAt), and then evaluates the cubic. Nothing here notices
 * a moved point or a changed child list, so the caches stay as they are until Refresh is called.
 */
#include "engine/path/Spline.h"

#include "engine/core/SceneObject.h"
#include "engine/path/ControlPoint.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Length is summed over chords this far apart (at most); dense enough that a follower's step
// length along a bend stays even to a fraction of a percent.
constexpr float SampleSpacing = 0.25f;
// Short segments still need enough samples to follow a bend: a chord of 1 unit would get 4 by
// spacing alone but gets 16. The upper limit takes over for chords longer than 1024 units.
constexpr int MinSamplesPerSegment = 16;
constexpr int MaxSamplesPerSegment = 4096;
constexpr float Epsilon = 1e-5f;

} // namespace

const AutoRegister Spline::Registration([] { Register<Spline>("Spline"); });
const AutoRegister ControlPoint::Registration([] {
    Register<ControlPoint>("ControlPoint").Field("controlPointType", &ControlPoint::controlPointType);
});

void Spline::Refresh()
{
    Build();
}

void Spline::EnsureBuilt() const
{
    if (!_built) {
        // Components are never created const; the cache is filled on first use.
        const_cast<Spline*>(this)->Build();
    }
}

void Spline::Build()
{
    _built = true;
    // PathFollower compares this number between its reports to notice that a listener has rebuilt
    // the road, since its indices may then be out of date.
    ++_version;
    _points.clear();
    _positions.clear();
    _pointDistances.clear();
    _segments.clear();
    _samples.clear();

    const SceneObject& owner = Owner();
    // Only direct children are looked at, and _points and _positions grow together so that one
    // index serves both.
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        SceneObject& child = owner.Child(i);
        if (ControlPoint* point = child.GetComponent<ControlPoint>()) {
            _points.emplace_back(point);
            _positions.push_back(child.GetTransform().Position());
        }
    }
    const std::size_t count = _positions.size();
    _pointDistances.assign(count, 0.0f);

    // Centripetal Catmull-Rom in Hermite form; the ends get mirrored phantom neighbours so the
    // road leaves its first point and enters its last one heading straight along its end chords.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const Vec3 p1 = _positions[i];
        const Vec3 p2 = _positions[i + 1];
        // Mirroring makes the end tangent equal the end chord: for p1 = 0 and p2 = 4 on one axis,
        // p0 is -4, d0 and d1 are both 2, and m1 = 2 * (4/2 - 8/4 + 4/2) = 4.
        const Vec3 p0 = i > 0 ? _positions[i - 1] : 2.0f * p1 - p2;
        const Vec3 p3 = i + 2 < count ? _positions[i + 2] : 2.0f * p2 - p1;
        // The square roots of the chord lengths are the centripetal knot intervals; plain lengths
        // or equal intervals would give a different curve.
        float d0 = std::sqrt(glm::length(p1 - p0));
        float d1 = std::sqrt(glm::length(p2 - p1));
        float d2 = std::sqrt(glm::length(p3 - p2));
        Segment segment;
        segment.A = p1;
        // Two points in one place would divide by zero below. The segment then keeps B, C and D at
        // zero and stays at A, adding no length.
        if (d1 >= Epsilon) {
            // A neighbour that coincides with an end of this segment has a zero interval;
            // borrowing d1 keeps the divisions finite.
            d0 = d0 < Epsilon ? d1 : d0;
            d2 = d2 < Epsilon ? d1 : d2;
            const Vec3 m1 = d1 * ((p1 - p0) / d0 - (p2 - p0) / (d0 + d1) + (p2 - p1) / d1);
            const Vec3 m2 = d1 * ((p2 - p1) / d1 - (p3 - p1) / (d1 + d2) + (p3 - p2) / d2);
            segment.B = m1;
            segment.C = -3.0f * p1 - 2.0f * m1 + 3.0f * p2 - m2;
            segment.D = 2.0f * p1 + m1 - 2.0f * p2 + m2;
        }
        _segments.push_back(segment);
    }

    if (_segments.empty()) {
        // With fewer than two points the sample table stays empty, which Length reads as 0; the
        // position and tangent queries test _segments before they use the table.
        return;
    }
    float length = 0.0f;
    _samples.push_back({0.0f, 0.0f});
    for (std::size_t s = 0; s < _segments.size(); ++s) {
        // Point s lies where segment s begins, so its distance is taken before that segment is
        // summed. The last point begins no segment and is set after the loop.
        _pointDistances[s] = length;
        const Segment& seg = _segments[s];
        const float chord = glm::length(_positions[s + 1] - _positions[s]);
        const int steps =
            std::clamp(static_cast<int>(std::ceil(chord / SampleSpacing)), MinSamplesPerSegment, MaxSamplesPerSegment);
        Vec3 previous = seg.A;
        for (int k = 1; k <= steps; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(steps);
            const Vec3 p = seg.A + u * (seg.B + u * (seg.C + u * seg.D));
            length += glm::length(p - previous);
            previous = p;
            _samples.push_back({length, static_cast<float>(s) + u});
        }
    }
    _pointDistances[count - 1] = length;
    for (std::size_t i = 0; i < count; ++i) {
        _points[i]->_distance = _pointDistances[i];
        _points[i]->_index = static_cast<int>(i);
    }
}

float Spline::Length() const
{
    EnsureBuilt();
    return _samples.empty() ? 0.0f : _samples.back().Distance;
}

const std::vector<Ref<ControlPoint>>& Spline::ControlPoints() const
{
    EnsureBuilt();
    return _points;
}

float Spline::ControlPointDistance(std::size_t index) const
{
    EnsureBuilt();
    return index < _pointDistances.size() ? _pointDistances[index] : 0.0f;
}

ControlPoint* Spline::FirstControlPoint(int controlPointType) const
{
    EnsureBuilt();
    for (const Ref<ControlPoint>& point : _points) {
        if (point && point->controlPointType == controlPointType) {
            return point.Get();
        }
    }
    return nullptr;
}

ControlPoint* Spline::LastControlPoint(int controlPointType) const
{
    EnsureBuilt();
    for (auto it = _points.rbegin(); it != _points.rend(); ++it) {
        if (*it && (*it)->controlPointType == controlPointType) {
            return it->Get();
        }
    }
    return nullptr;
}

// Inverts the length table by binary search and linear interpolation. The table must not be empty,
// so callers check _segments first.
float Spline::ParamAt(float distance) const
{
    const float clamped = std::clamp(distance, 0.0f, _samples.back().Distance);
    const auto after = std::upper_bound(_samples.begin(), _samples.end(), clamped,
                                        [](float d, const Sample& sample) { return d < sample.Distance; });
    if (after == _samples.end()) {
        return _samples.back().Param;
    }
    if (after == _samples.begin()) {
        return after->Param;
    }
    const Sample& before = *(after - 1);
    // upper_bound makes after->Distance strictly greater than before.Distance, so the divisor is
    // positive even where zero-length segments repeat a distance. Between samples {10, 1.0} and
    // {10.25, 1.025}, distance 10.1 gives t = 0.4 and parameter 1.01.
    const float t = (clamped - before.Distance) / (after->Distance - before.Distance);
    return before.Param + t * (after->Param - before.Param);
}

const Spline::Segment& Spline::SegmentAt(float param, float& u) const
{
    // The end of the road has a parameter equal to the segment count. With two segments, 2.0 is
    // held to index 1 and u becomes 1, the end of the last segment.
    const std::size_t index = std::min(static_cast<std::size_t>(std::max(param, 0.0f)), _segments.size() - 1);
    u = std::clamp(param - static_cast<float>(index), 0.0f, 1.0f);
    return _segments[index];
}

Vec3 Spline::PositionAt(float distance) const
{
    EnsureBuilt();
    if (_segments.empty()) {
        return _positions.empty() ? GetTransform().Position() : _positions.front();
    }
    float u = 0.0f;
    const Segment& seg = SegmentAt(ParamAt(distance), u);
    return seg.A + u * (seg.B + u * (seg.C + u * seg.D));
}

Vec3 Spline::TangentAt(float distance) const
{
    EnsureBuilt();
    if (!_segments.empty()) {
        float u = 0.0f;
        const Segment& seg = SegmentAt(ParamAt(distance), u);
        const Vec3 derivative = seg.B + u * (2.0f * seg.C + u * 3.0f * seg.D);
        if (glm::length(derivative) > Epsilon) {
            return glm::normalize(derivative);
        }
        // On a zero-length segment (two points in one place): the direction through it.
        const float length = Length();
        // Both probes are clamped to the road, so at either end the difference is one-sided. If it
        // is also too short, as when all points coincide, the road's forward axis is used.
        const Vec3 across =
            PositionAt(std::min(distance + 0.01f, length)) - PositionAt(std::max(distance - 0.01f, 0.0f));
        if (glm::length(across) > Epsilon) {
            return glm::normalize(across);
        }
    }
    return GetTransform().Forward();
}

Quat Spline::RotationAt(float distance, const Vec3& up) const
{
    return LookRotation(TangentAt(distance), up);
}

} // namespace eng
