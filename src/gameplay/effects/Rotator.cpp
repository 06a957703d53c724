/*
 * Spins a referenced transform at a pace independent of the frame rate: 90 degrees per second over
 * a 0.02 second step turns it 1.8 degrees. Without a transform the step does nothing.
 */
#include "gameplay/effects/Rotator.h"

#include "core/UpdateManager.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

namespace sightrun {

const eng::AutoRegister Rotator::Registration([] {
    eng::Register<Rotator>("Rotator")
        .Field("_transform", &Rotator::_transform)
        .Field("_rotationSpeed", &Rotator::_rotationSpeed);
});

void Rotator::OnEnable()
{
    StartUpdate(*this);
}

void Rotator::OnDisable()
{
    StopUpdate(*this);
}

void Rotator::OnSystemUpdate(float deltaTime)
{
    if (eng::Transform* transform = _transform.Get()) {
        transform->Rotate(_rotationSpeed * deltaTime);
    }
}

} // namespace sightrun
