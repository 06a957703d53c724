#pragma once
// A trail behind a moving object: while emitting, the object's world position is recorded each
// frame it has moved at least `MinVertexDistance` from the last recorded point (the first frame
// after a clear records where the object starts), and every point
// is dropped once it is older than `Lifetime`. Points are recorded in the late phase, after the
// frame's movement (updates, routines, tweens), and age by scaled frame time unless
// `UseUnscaledTime` is set. Drawing (a strip from the object back along the points, width and
// colour going from start at the head to end at the tail) belongs to the renderer.
//
// Switching the trail off (component or object) forgets its points, so it never reappears with
// a stale tail.
//
// Content: {"type": "TrailRenderer", "fields": {"lifetime": 0.5, "startWidth": 1, "endWidth": 0,
// "startColor": [1, 1, 1, 1], "endColor": [1, 1, 1, 0], "minVertexDistance": 0.1,
// "emitting": true}}.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"

#include <cstddef>
#include <span>
#include <vector>

namespace eng {

struct TrailPoint {
    Vec3 Position{0.0f}; ///< world space
    float Age = 0.0f;    ///< seconds since it was recorded
};

class TrailRenderer final : public Component {
public:
    /// Seconds a point lives.
    float Lifetime = 5.0f;
    float StartWidth = 1.0f;
    float EndWidth = 1.0f;
    Color StartColor{1.0f};
    Color EndColor{1.0f};
    /// World distance the object must move before another point is recorded.
    float MinVertexDistance = 0.1f;
    /// Whether new points are recorded; existing ones age out either way.
    bool Emitting = true;
    bool UseUnscaledTime = false;

    /// Forgets every point at once; the next recorded point starts a new trail where the object is.
    void Clear()
    {
        _points.clear();
        _hasAnchor = false;
    }
    std::size_t PointCount() const { return _points.size(); }
    /// The recorded points, oldest first.
    std::span<const TrailPoint> Points() const { return _points; }

    /// Width and colour at `t` along the trail: 0 at the head (newest), 1 at the tail (a point as
    /// old as `Lifetime`).
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

    /// Ages the points by `seconds` and, when emitting, records the object's position. The late
    /// phase calls it with the frame's time.
    void Record(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static const AutoRegister Registration;

    std::vector<TrailPoint> _points;
    // Where the last point was recorded; kept after it ages out, so a resting object adds none.
    Vec3 _anchor{0.0f};
    bool _hasAnchor = false;
};

} // namespace eng
