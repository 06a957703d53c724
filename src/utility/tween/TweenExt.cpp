#include "utility/tween/TweenExt.h"

#include "engine/core/Log.h"
#include "utility/SceneExt.h"

#include <cmath>
#include <set>

namespace sightrun {
namespace {

std::set<int>& ReportedTweenTypes()
{
    static std::set<int> reported;
    return reported;
}

// An unknown type is bad data (a number no content name maps to): it is reported once per value,
// and the value stays where it is, so a mover with it stands still instead of jumping.
template <typename V>
V UnknownTweenType(TweenType type, const V& current)
{
    if (ReportedTweenTypes().insert(static_cast<int>(type)).second) {
        eng::Log::Error("{}unknown tween type {}: the value does not move", SceneExt::TypeLogName<TweenExt>(),
                        static_cast<int>(type));
    }
    return current;
}

float StepChannel(float current, float target, float delta)
{
    if (std::abs(target - current) <= delta) {
        return target;
    }
    return current + std::copysign(delta, target - current);
}

} // namespace

eng::Vec3 TweenExt::DoOperation(TweenType type, const eng::Vec3& current, const eng::Vec3& target, float delta)
{
    switch (type) {
    case TweenType::MoveTowards: return MoveTowards(current, target, delta);
    }
    return UnknownTweenType(type, current);
}

eng::Color TweenExt::DoOperation(TweenType type, const eng::Color& current, const eng::Color& target, float delta)
{
    switch (type) {
    case TweenType::MoveTowards: return MoveTowards(current, target, delta);
    }
    return UnknownTweenType(type, current);
}

void TweenExt::ResetStatics()
{
    ReportedTweenTypes().clear();
}

eng::Color TweenExt::MoveTowards(const eng::Color& c0, const eng::Color& c1, float delta)
{
    return {StepChannel(c0.r, c1.r, delta), StepChannel(c0.g, c1.g, delta), StepChannel(c0.b, c1.b, delta),
            StepChannel(c0.a, c1.a, delta)};
}

eng::Vec3 TweenExt::MoveTowards(const eng::Vec3& current, const eng::Vec3& target, float delta)
{
    const eng::Vec3 toTarget = target - current;
    const float squared = glm::dot(toTarget, toTarget);
    if (squared == 0.0f || (delta >= 0.0f && squared <= delta * delta)) {
        // Landing exactly on the target is what lets a zero tolerance arrive.
        return target;
    }
    return current + toTarget / std::sqrt(squared) * delta;
}

} // namespace sightrun
