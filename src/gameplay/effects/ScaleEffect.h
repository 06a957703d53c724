#pragma once
// A scale pulse: grows the object's local scale to `TargetScale` and back, `Amount` times. The
// runner's pulse when it smashes an obstacle in god mode.

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/SequenceHandle.h"

#include <cstdint>

namespace eng {
class AutoRegister;
}

namespace sightrun {

class ScaleEffect : public eng::Component {
public:
    /// Local scale at the peak of the pulse.
    eng::Vec3 TargetScale{1.5f, 1.5f, 1.5f};
    /// Seconds to grow, and again to shrink back.
    float Duration = 0.25f;
    /// Pulses per launch.
    std::int32_t Amount = 2;

    /// Starts a pulse sequence; one still running from an earlier launch goes on beside it.
    void Launch();
    /// The scale recorded at the first frame, which every pulse returns to.
    const eng::Vec3& InitialScale() const { return _initialScale; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    static const eng::AutoRegister Registration;

    eng::Vec3 _initialScale{1.0f};
    eng::SequenceHandle _sequence;
};

} // namespace sightrun
