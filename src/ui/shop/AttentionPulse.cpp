/*
 * Pulses an object's scale with one endlessly looping tween, built on the first play and reused
 * while it stays active. Awake records the rest scale that both the tween and Rewind work from, so
 * it has to run before either.
 */
#include "ui/shop/AttentionPulse.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"

#include <cmath>
#include <numbers>

namespace sightrun {

const eng::AutoRegister AttentionPulse::Registration([] {
    eng::Register<AttentionPulse>("AttentionPulse")
        .Field("_scale", &AttentionPulse::_scale, {0.1f, 10.0f})
        .Field("_duration", &AttentionPulse::_duration, {0.01f, 60.0f});
});

void AttentionPulse::Awake()
{
    _restScale = GetTransform().LocalScale();
}

void AttentionPulse::Play()
{
    if (!_pulse.IsActive()) {
        eng::Transform& transform = GetTransform();
        const eng::Vec3 rest = _restScale;
        // Only the excess over 1 is animated: a _scale of 1.08 gives 0.08, so phase 0.5, where the
        // sine is 1, yields 1.08 times rest.
        const float swell = _scale - 1.0f;
        // One loop is a half sine: from rest up to the top and back, so loops join smoothly.
        _pulse = eng::Tween::FromTo(
                     [&transform, rest, swell](float phase) {
                         transform.SetLocalScale(rest * (1.0f + swell * std::sin(phase * std::numbers::pi_v<float>)));
                     },
                     0.0f, 1.0f, _duration)
                     .SetEase(eng::Ease::Linear)
                     .SetLoops(-1)
                     .SetUnscaledTime()
                     .SetLink(Owner());
    }
    _pulse.Play();
}

void AttentionPulse::Rewind()
{
    _pulse.Rewind();
    _pulse.Pause();
    // Written directly, so the rest scale does not depend on a tween having been built.
    GetTransform().SetLocalScale(_restScale);
}

} // namespace sightrun
