#pragma once
// Obstacle that turns a part in steps: wait, turn the shortest way to `RotateAngle`, wait, turn
// to twice `RotateAngle`, and again from the start, for ever. A half turn makes the loop seamless.

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/SequenceHandle.h"
#include "gameplay/obstacles/ObstacleGeneric.h"

namespace eng {
class AutoRegister;
class Transform;
} // namespace eng

namespace sightrun {

class ObstacleType3 : public ObstacleGeneric {
public:
    /// The part that turns.
    eng::Ref<eng::Transform> ObstacleTransform;
    /// Seconds of each turn.
    float RotationDuration = 1.0f;
    /// Seconds of the pause before each turn.
    float WaitTime = 1.0f;
    /// Local Euler angles (degrees) of the first stop; the second stop is twice this.
    eng::Vec3 RotateAngle{0.0f};

    /// Resumes the turning, or builds it on the first call.
    void Play() override;
    /// Pauses the turning where it is.
    void Stop() override;
    /// The still parts, and the box around everything the turning part passes through on its
    /// way from where it stands to twice `RotateAngle`.
    Reach SweptReach() const override;

    static const eng::AutoRegister Registration;

protected:
    /// Kills the turning without completing it.
    void OnDestroy() override;

private:
    void StartSequence();

    eng::SequenceHandle _sequence;
};

} // namespace sightrun
