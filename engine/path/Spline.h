#pragma once
// A road: a smooth curve through the control points that are its object's children, measured by
// arc length so that a position on it is a distance along it ("road units", world units of
// length along the curve).
//
// The curve is a centripetal Catmull-Rom spline: it passes through every point, does not loop or
// form cusps between points however unevenly they are spaced, and stays straight between
// collinear points. The geometry is cached in world space. It is built on first use, so a road
// is usable in the frame it is created; after moving the road, its points or changing its
// children, call `Refresh`.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace eng {

class ControlPoint;

class Spline : public Component {
public:
    /// Rebuilds the curve from the children that carry a `ControlPoint`, in child order (other
    /// children are not part of the road), and writes each point's distance and index.
    void Refresh();

    /// Length of the road along the curve, in road units.
    float Length() const;
    /// The road's points in order; an entry reads null once its point has been destroyed.
    const std::vector<Ref<ControlPoint>>& ControlPoints() const;
    /// Distance of point `index` from the start; kept even if the point is destroyed.
    float ControlPointDistance(std::size_t index) const;
    /// The first point tagged `controlPointType`, or null.
    ControlPoint* FirstControlPoint(int controlPointType) const;
    /// The last point tagged `controlPointType`, or null.
    ControlPoint* LastControlPoint(int controlPointType) const;

    /// World position at `distance` (clamped to the road); the road's own position when it has
    /// no points.
    Vec3 PositionAt(float distance) const;
    /// Unit direction of travel at `distance` (clamped); the road's forward axis when it has no
    /// length.
    Vec3 TangentAt(float distance) const;
    /// Rotation whose forward axis is the tangent at `distance`, kept upright by `up`.
    Quat RotationAt(float distance, const Vec3& up = axis::Up) const;

    /// Grows by one on every rebuild, so holders of point indices know to read them again.
    std::uint32_t Version() const { return _version; }

    /// Content type "Spline" (no fields: the points are its children).
    static const AutoRegister Registration;

private:
    // p(u) = A + u (B + u (C + u D)), u in [0, 1] between two consecutive points.
    struct Segment {
        Vec3 A{0.0f};
        Vec3 B{0.0f};
        Vec3 C{0.0f};
        Vec3 D{0.0f};
    };
    // Cumulative length at curve parameter `Param` (segment index + u).
    struct Sample {
        float Distance = 0.0f;
        float Param = 0.0f;
    };

    void EnsureBuilt() const;
    void Build();
    float ParamAt(float distance) const;
    const Segment& SegmentAt(float param, float& u) const;

    // Built lazily from const queries; the cache is not part of the road's observable state.
    mutable bool _built = false;
    std::uint32_t _version = 0;
    std::vector<Ref<ControlPoint>> _points;
    std::vector<Vec3> _positions;
    std::vector<float> _pointDistances;
    std::vector<Segment> _segments;
    std::vector<Sample> _samples;
};

} // namespace eng
