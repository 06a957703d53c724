#include "utility/tween/TweenExt.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace sightrun {
namespace {

[[noreturn]] void UnknownType(TweenType type)
{
    throw std::invalid_argument("type: unknown tween type " + std::to_string(static_cast<int>(type)));
}

float MoveTowards(float current, float target, float delta)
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
    UnknownType(type);
}

eng::Color TweenExt::DoOperation(TweenType type, const eng::Color& current, const eng::Color& target, float delta)
{
    switch (type) {
    case TweenType::MoveTowards: return MoveTowards(current, target, delta);
    }
    UnknownType(type);
}

eng::Color TweenExt::MoveTowards(const eng::Color& c0, const eng::Color& c1, float delta)
{
    return {sightrun::MoveTowards(c0.r, c1.r, delta), sightrun::MoveTowards(c0.g, c1.g, delta),
            sightrun::MoveTowards(c0.b, c1.b, delta), sightrun::MoveTowards(c0.a, c1.a, delta)};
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
