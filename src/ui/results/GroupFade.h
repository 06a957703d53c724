#pragma once
// The fade both result screens use: the alpha of an opacity group tweened to a value, tied to the
// group so that the tween dies with it.

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace sightrun {

/// Tweens `group`'s alpha from its current value to `to` over `duration` seconds of scaled time.
inline eng::TweenHandle FadeGroup(eng::CanvasGroup& group, float to, float duration)
{
    return eng::Tween::To(
        group, [&group] { return group.Alpha; }, [&group](float alpha) { group.Alpha = alpha; }, to, duration);
}

} // namespace sightrun
