#pragma once
// An attention animation for a button: its object's scale swells and settles again, endlessly,
// on real time. `Play` starts or resumes it; `Rewind` puts the scale back to where it started and
// holds it there.

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class AutoRegister;
}

namespace sightrun {

class AttentionPulse : public eng::Component {
public:
    void Play();
    /// Back to the rest scale, paused.
    void Rewind();
    bool IsPlaying() const { return _pulse.IsPlaying(); }

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;

private:
    /// The scale at rest is the object's own; at the top of a pulse it is that times `_scale`.
    float _scale = 1.08f;
    /// Seconds of one swell and settle.
    float _duration = 0.8f;

    eng::Vec3 _restScale{1.0f};
    eng::TweenHandle _pulse;
};

} // namespace sightrun
