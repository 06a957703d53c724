#pragma once
// One firework of the finish: `Launch` plays its particle system once and destroys the firework's
// object as soon as the system has stopped (in the same frame when it stops at once).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class AutoRegister;
class ParticleSystem;
} // namespace eng

namespace sightrun {

class Firework : public eng::Component {
public:
    /// Fires once and removes the firework; a firework without a particle system goes at once.
    void Launch();

    /// No content fields: the particle system is found on its own object.
    static const eng::AutoRegister Registration;

protected:
    void Awake() override;

private:
    eng::Routine LaunchCor();

    eng::Ref<eng::ParticleSystem> _particleSystem;
};

} // namespace sightrun
