/*
 * Converts playing time into a place in the clip and that place into curve values; the animator
 * feeds the result of SampleTime to Evaluate, whose binary search needs keys in time order.
 */
#include "engine/fx/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace eng {

Vec3 TransformCurve::Evaluate(float time) const
{
    if (Keys.empty()) {
        return Vec3(0.0f);
    }
    if (time <= Keys.front().Time) {
        return Keys.front().Value;
    }
    if (time >= Keys.back().Time) {
        return Keys.back().Value;
    }
    // Time now lies strictly between the first and last key, so the key found has one before it.
    const auto next =
        std::upper_bound(Keys.begin(), Keys.end(), time, [](float t, const AnimationKey& key) { return t < key.Time; });
    const AnimationKey& b = *next;
    const AnimationKey& a = *(next - 1);
    const float span = b.Time - a.Time;
    float u = span > 0.0f ? (time - a.Time) / span : 1.0f;
    switch (Interpolation) {
    case CurveInterpolation::Linear: break;
    case CurveInterpolation::Smooth: u = u * u * (3.0f - 2.0f * u); break;
    case CurveInterpolation::Constant: u = 0.0f; break;
    }
    return glm::mix(a.Value, b.Value, u);
}

bool TransformCurve::IsOrdered() const
{
    return std::is_sorted(Keys.begin(), Keys.end(),
                          [](const AnimationKey& a, const AnimationKey& b) { return a.Time < b.Time; });
}

float AnimationClip::SampleTime(float stateTime) const
{
    if (Duration <= 0.0f || stateTime <= 0.0f) {
        return 0.0f;
    }
    if (!Loop) {
        return std::min(stateTime, Duration);
    }
    // An exact multiple of the length wraps to 0: a 2 second clip at 4 seconds shows its start,
    // not its end.
    return std::fmod(stateTime, Duration);
}

} // namespace eng
