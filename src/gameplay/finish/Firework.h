#pragma once
// One firework of the finish: `Launch` plays its particle system once and destroys the firework's
// object as soon as the system has stopped (in the same frame when it stops at once).
//
// The level assembly places each firework beside the runner. A shell bursts in the sky, so at
// launch the firework first moves to where it bursts: with `AroundLandmark` the same place
// beside the landmark (the pair then frames the landmark as it framed the runner, in the finish
// camera's view), then `BurstHeight` up. The burst takes no random draws: the game's random
// sequence stays the same whether or not a finish shows its fireworks.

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
    /// Moves from beside the runner to beside the landmark at launch (when both exist).
    bool AroundLandmark = false;
    /// Units above its place where the firework bursts.
    float BurstHeight = 0.0f;

    /// Moves to its burst, fires once and removes the firework; a firework without a particle
    /// system goes at once.
    void Launch();

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;

private:
    void MoveToBurst();
    eng::Routine LaunchCor();

    eng::Ref<eng::ParticleSystem> _particleSystem;
};

} // namespace sightrun
