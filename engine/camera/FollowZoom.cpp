/*
 * Turns the distance between a camera and its target into the field of view that spans `Width`
 * there, then clamps, damps and clamps again. `_current` carries the result from one call to the
 * next; `OnEnable` marks it stale, so the first call afterwards takes the desired view undamped.
 */
#include "engine/camera/FollowZoom.h"

#include "engine/camera/CameraPose.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace eng {

const AutoRegister FollowZoom::Registration([] {
    Register<FollowZoom>("FollowZoom")
        .Field("Width", &FollowZoom::Width)
        .Field("Damping", &FollowZoom::Damping)
        .Field("MinFOV", &FollowZoom::MinFOV)
        .Field("MaxFOV", &FollowZoom::MaxFOV);
});

float FollowZoom::Clamp(float fieldOfView) const
{
    return std::max(MinFOV, std::min(fieldOfView, MaxFOV));
}

float FollowZoom::Apply(float lensFieldOfView, const Vec3& cameraPosition, const Transform* target, float deltaTime,
                        bool snap)
{
    float desired = lensFieldOfView;
    if (target != nullptr) {
        const float distance = glm::length(target->Position() - cameraPosition);
        if (distance > 1e-4f) {
            // Width 2 at distance 10 gives 2 * atan(0.1), about 11.4 degrees. At 1e-4 or nearer
            // the lens value stands, which keeps the division away from zero.
            desired = glm::degrees(2.0f * std::atan(0.5f * Width / distance));
        }
    }
    desired = Clamp(desired);
    if (snap || !_hasCurrent) {
        _current = desired;
    } else {
        _current += (desired - _current) * DampingFraction(Damping, deltaTime);
    }
    _hasCurrent = true;
    // The bounds may have moved since the last frame; damping never carries the view outside them.
    _current = Clamp(_current);
    return _current;
}

} // namespace eng
