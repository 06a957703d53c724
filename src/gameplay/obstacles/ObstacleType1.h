#pragma once
// Obstacle that spins a part without pause: each turn adds `RotateAngle` about the part's own
// axes over `RotationDuration`, linear, for ever.

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"
#include "gameplay/obstacles/ObstacleGeneric.h"

namespace eng {
class AutoRegister;
class Transform;
} // namespace eng

namespace sightrun {

class ObstacleType1 : public ObstacleGeneric {
public:
    /// The part that spins.
    eng::Ref<eng::Transform> ObstacleTransform;
    /// Seconds of one turn by `RotateAngle`.
    float RotationDuration = 10.0f;
    /// Degrees added per turn about the part's local axes.
    eng::Vec3 RotateAngle{0.0f};

    /// Resumes the spin, or creates it on the first call.
    void Play() override;
    /// Pauses the spin where it is.
    void Stop() override;
    /// The still parts, and what the spinning part sweeps over one turn: a disc about its pivot
    /// when it turns a whole circle about an upright axis, otherwise the box around the sweep.
    Reach SweptReach() const override;

    static const eng::AutoRegister Registration;

protected:
    /// Kills the spin without completing it.
    void OnDestroy() override;

private:
    eng::TweenHandle _tweener;
};

} // namespace sightrun
