#include "gameplay/finish/Firework.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/ParticleSystem.h"

namespace sightrun {

const eng::AutoRegister Firework::Registration([] { eng::Register<Firework>("Firework"); });

void Firework::Awake()
{
    _particleSystem = GetComponent<eng::ParticleSystem>();
}

void Firework::Launch()
{
    eng::StartRoutine(*this, LaunchCor());
}

eng::Routine Firework::LaunchCor()
{
    if (eng::ParticleSystem* system = _particleSystem.Get()) {
        system->Play();
    }
    while (_particleSystem && _particleSystem->IsPlaying()) {
        co_await eng::NextFrame{};
    }
    GetWorld().Destroy(Owner());
}

} // namespace sightrun
