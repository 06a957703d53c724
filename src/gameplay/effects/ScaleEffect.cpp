#include "gameplay/effects/ScaleEffect.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace sightrun {

const eng::AutoRegister ScaleEffect::Registration([] {
    eng::Register<ScaleEffect>("ScaleEffect")
        .Field("targetScale", &ScaleEffect::targetScale)
        .Field("duration", &ScaleEffect::duration)
        .Field("amount", &ScaleEffect::amount);
});

void ScaleEffect::Start()
{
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
    _sequence.Append(eng::Tween::Scale(transform, targetScale, duration))
        .Append(eng::Tween::Scale(transform, _initialScale, duration))
        .SetLoops(amount, eng::LoopType::Restart);
}

} // namespace sightrun
