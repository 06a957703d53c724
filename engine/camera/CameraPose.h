#pragma once
// What a camera rig hands to a camera each frame: where it stands, where it looks, how wide.

#include "engine/math/Math.h"

#include <cmath>

namespace eng {

struct CameraPose {
    Vec3 Position{0.0f};
    Quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float FieldOfView = 60.0f; ///< vertical, in degrees

    /// The pose `t` (0 to 1) of the way from `from` to `to`; rotation the shortest way.
    static CameraPose Blend(const CameraPose& from, const CameraPose& to, float t)
    {
        return {glm::mix(from.Position, to.Position, t), glm::slerp(from.Rotation, to.Rotation, t),
                from.FieldOfView + (to.FieldOfView - from.FieldOfView) * t};
    }
};

/// Fraction of the remaining gap to close this frame so that `damping` seconds close 99% of it,
/// whatever the frame rate; 1 (no lag) when `damping` is 0 or less.
inline float DampingFraction(float damping, float deltaTime)
{
    if (damping <= 0.0f) {
        return 1.0f;
    }
    constexpr float LogResidual = -4.6051702f; // ln(0.01)
    return 1.0f - std::exp(LogResidual * deltaTime / damping);
}

} // namespace eng
