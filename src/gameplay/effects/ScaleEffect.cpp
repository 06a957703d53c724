/*
 * Pulses the local scale with a looped two-step tween sequence, whose way back ends at the scale
 * recorded in `Start`.
 */
#include "gameplay/effects/ScaleEffect.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"

namespace sightrun {

const eng::AutoRegister ScaleEffect::Registration([] {
    eng::Register<ScaleEffect>("ScaleEffect")
        .Field("targetScale", &ScaleEffect::TargetScale)
        .Field("duration", &ScaleEffect::Duration)
        .Field("amount", &ScaleEffect::Amount);
});

void ScaleEffect::Start()
{
    // Launch only after this has run; until then the way back would end at a scale of 1.
    _initialScale = GetTransform().LocalScale();
}

void ScaleEffect::OnDisable()
{
    _sequence.Kill(false);
}

void ScaleEffect::Launch()
{
    eng::Transform& transform = GetTransform();
    _sequence = eng::Tween::Sequence();
    // With the defaults a loop takes 0.25 + 0.25 seconds, so two loops last one second.
    _sequence.Append(eng::Tween::Scale(transform, TargetScale, Duration))
        .Append(eng::Tween::Scale(transform, _initialScale, Duration))
        .SetLoops(Amount, eng::LoopType::Restart);
}

} // namespace sightrun
