#pragma once
// What the bot has seen of one obstacle collider: its placements over the last seconds of
// obstacle motion, and the motion that explains them, used to say where the collider will be.
//
// Two kinds of motion are recognised, each only once it explains the last `MinimumWindow` seconds
// without fault: a uniform screw motion (standing still, a steady spin, a steady slide) and a
// repeating one (any motion with a period, found by matching the recent past against earlier
// cycles). Until one of them is recognised the collider counts as everywhere it has been seen.
//
// "Motion time" is the bot's own clock: scaled seconds during which the obstacles were moving
// (they freeze while the runner waits at the start), so cycles stay aligned across restarts.

#include "app/ShapeDistance.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

#include <deque>

namespace sightrun::app {

class ColliderTrack {
public:
    enum class Motion { Unknown, Uniform, Periodic };

    /// Seconds of motion a model must explain before it is trusted.
    static constexpr float MinimumWindow = 3.0f;
    /// Seconds of placements kept.
    static constexpr float HistorySeconds = 16.0f;

    explicit ColliderTrack(eng::Collider& collider);

    /// True while the collider exists and takes part in physics.
    bool Live() const;
    /// Stores the collider's current placement at `motionTime` (later than the previous one).
    void Record(float motionTime);
    /// Forgets every placement and model (a new level).
    void Clear();

    /// Fits the motion to the placements seen up to now, unless that was done less than a quarter
    /// second ago. `tolerance`: how far, in world units, a model may stray from what was seen.
    Motion Fit(float tolerance);
    Motion CurrentMotion() const { return _motion; }
    /// The repeat period of a periodic motion, in seconds.
    float Period() const { return _period; }

    /// The collider's shape `ahead` seconds of motion from the last placement, by the fitted
    /// motion (an unknown motion stays where it is).
    WorldShape ShapeAhead(float ahead) const;
    /// The box around every placement seen, each grown by the shape's bounding radius.
    const eng::Vec3& ReachMin() const { return _reachMin; }
    const eng::Vec3& ReachMax() const { return _reachMax; }
    bool HasSamples() const { return _hasReach; }

private:
    struct Sample {
        float Time = 0.0f;
        eng::Mat4 Pose{1.0f};
    };
    /// A rigid motion as a screw: rotation by `Angle` about the line through `Pivot` along `Axis`
    /// and a slide of `Slide` along that axis (or, without rotation, a plain move by `Slide`).
    struct Screw {
        eng::Vec3 Axis{0.0f, 1.0f, 0.0f};
        eng::Vec3 Pivot{0.0f};
        eng::Vec3 Slide{0.0f};
        float Angle = 0.0f;
        float Seconds = 1.0f;
    };

    eng::Mat4 PoseAt(float time) const;
    eng::Mat4 PoseAhead(float ahead) const;
    /// The largest distance between this shape's marker points under two placements.
    float PoseError(const eng::Mat4& a, const eng::Mat4& b) const;
    static eng::Mat4 ApplyScrew(const Screw& screw, float fraction, const eng::Mat4& pose);
    bool FitUniform(float tolerance);
    bool FitPeriodic(float tolerance);
    /// The largest pose error between the last `window` seconds and the same stretch `period`
    /// earlier, judged at `points` + 1 moments.
    float PeriodError(float period, float window, int points) const;
    /// The summed squared pose error between the last `window` seconds and `period` earlier.
    float PeriodMisfit(float period, float window) const;
    /// The period within `spacing` of `period` that matches the past best.
    float RefinePeriod(float period, float spacing, float window) const;

    eng::Ref<eng::Collider> _collider;
    eng::ColliderShape _shape;
    eng::Vec3 _markers[4];
    std::deque<Sample> _samples;
    Motion _motion = Motion::Unknown;
    Screw _screw;
    float _period = 0.0f;
    float _lastFit = -1.0f;
    float _maxMarkerSpeed = 0.0f;
    eng::Vec3 _reachMin{0.0f};
    eng::Vec3 _reachMax{0.0f};
    bool _hasReach = false;
};

} // namespace sightrun::app
