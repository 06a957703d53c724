/*
 * Moves a firework to its burst position, plays its particle system and destroys the owning object
 * afterwards. The move comes first because the routine starts the playback.
 */
#include "gameplay/finish/Firework.h"

#include "core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/ParticleSystem.h"
#include "game/level/LevelManager.h"

namespace sightrun {

const eng::AutoRegister Firework::Registration([] {
    eng::Register<Firework>("Firework")
        .Field("aroundLandmark", &Firework::AroundLandmark)
        .Field("burstHeight", &Firework::BurstHeight);
});

void Firework::Awake()
{
    _particleSystem = GetComponent<eng::ParticleSystem>();
}

void Firework::Launch()
{
    MoveToBurst();
    eng::StartRoutine(*this, LaunchCor());
}

void Firework::MoveToBurst()
{
    eng::Transform& transform = GetTransform();
    eng::Vec3 position = transform.Position();
    if (AroundLandmark) {
        const Runner* runner = Runner::Instance.Get();
        const LevelManager* level = LevelManager::Instance.Get();
        const eng::Transform* landmark = level != nullptr ? level->AttractionTransform() : nullptr;
        if (runner != nullptr && landmark != nullptr) {
            // Keeps the offset from the runner: with the runner at z 100, the landmark at z 110
            // and the firework at x 2, z 100, it ends at x 2, z 110. The shift adds to the current
            // position, so a second launch would move it again.
            position += landmark->Position() - runner->GetTransform().Position();
        }
    }
    position.y += BurstHeight;
    transform.SetPosition(position);
}

eng::Routine Firework::LaunchCor()
{
    if (eng::ParticleSystem* system = _particleSystem.Get()) {
        system->Play();
    }
    // The reference is tested every frame because the system can go away while waiting; the object
    // is then destroyed as well.
    while (_particleSystem && _particleSystem->IsPlaying()) {
        co_await eng::NextFrame{};
    }
    GetWorld().Destroy(Owner());
}

} // namespace sightrun
