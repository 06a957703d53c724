#pragma once
// Keeps a chosen width of a target framed by widening or narrowing the field of view as the
// distance to it changes, within a lower and an upper bound that game code may move at any time.
//
// It sits next to a `VirtualCamera` (whose look-at target, else follow target, it frames) or next
// to a `CameraBrain` (framing the active virtual camera's target, after any blend); either calls
// `Apply` every frame. The result is always inside the bounds of that frame.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"

namespace eng {

class Transform;

class FollowZoom : public Component {
public:
    /// World units across the target to keep in view at the target's distance.
    float Width = 2.0f;
    /// Seconds to close 99% of a change of the field of view; 0 follows at once.
    float Damping = 1.0f;
    /// Lower bound of the field of view, in degrees.
    float MinFOV = 3.0f;
    /// Upper bound of the field of view, in degrees. Should the bounds cross, the lower one wins.
    float MaxFOV = 60.0f;

    /// The field of view for a camera at `cameraPosition` framing `target` this frame, damped from
    /// the previous result (not when `snap`). Without a target it eases towards `lensFieldOfView`.
    float Apply(float lensFieldOfView, const Vec3& cameraPosition, const Transform* target, float deltaTime, bool snap);
    /// The last result of `Apply`.
    float Current() const { return _current; }

    /// Content fields: "Width", "Damping", "MinFOV", "MaxFOV".
    static const AutoRegister Registration;

protected:
    void OnEnable() override { _hasCurrent = false; }

private:
    float Clamp(float fieldOfView) const;

    float _current = 60.0f;
    bool _hasCurrent = false;
};

} // namespace eng
