#pragma once
// The stepping rule the two-point movers and the scaler share.

#include "engine/math/Math.h"
#include "utility/tween/TweenType.h"

namespace sightrun {

class TweenExt {
public:
    TweenExt() = delete;

    /// One step of `type` from `current` towards `target` of at most `delta`. A value that is not
    /// a `TweenType` logs an error naming the type (once per value) and returns `current`.
    static eng::Vec3 DoOperation(TweenType type, const eng::Vec3& current, const eng::Vec3& target, float delta);
    /// The same for colours, channel by channel.
    static eng::Color DoOperation(TweenType type, const eng::Color& current, const eng::Color& target, float delta);
    /// Each of red, green, blue and alpha moved from `c0` towards `c1` by at most `delta`.
    static eng::Color MoveTowards(const eng::Color& c0, const eng::Color& c1, float delta);
    /// `current` moved straight towards `target` by at most `delta`, never past it.
    static eng::Vec3 MoveTowards(const eng::Vec3& current, const eng::Vec3& target, float delta);

    /// Forgets which unknown types were reported, so they are reported again (tests).
    static void ResetStatics();
};

} // namespace sightrun
