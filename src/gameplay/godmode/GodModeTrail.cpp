/*
 * Plays and stops a particle system and an explosion together when the manager's trail events
 * fire. `Awake` finds the two and `Start` fits the particle cycle to the god-mode time. Either may
 * be absent, and the other still works.
 */
#include "gameplay/godmode/GodModeTrail.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/ParticleSystem.h"
#include "gameplay/godmode/GodModeExplosion.h"
#include "gameplay/godmode/GodModeManager.h"
#include "settings/GameSettings.h"
#include "settings/Settings.h"

namespace sightrun {

const eng::AutoRegister GodModeTrail::Registration([] { eng::Register<GodModeTrail>("GodModeTrail"); });

void GodModeTrail::Awake()
{
    _particleSystem = GetComponent<eng::ParticleSystem>();
    // Passing `true` takes in inactive children, so an explosion that is switched off is still
    // found.
    _explosionEffect = Owner().GetComponentInChildren<GodModeExplosion>(true);
}

void GodModeTrail::Start()
{
    _duration = Settings::CurrentGameSettings().GodModeParameters.Duration;
    if (eng::ParticleSystem* particles = _particleSystem.Get()) {
        particles->Main.Duration = _duration;
    }
}

void GodModeTrail::OnEnable()
{
    GodModeManager::EnableTrail.SubscribeWhileEnabled(*this, [this] { OnEnableTrail(); });
    // The manager also fires this at each level start, so a stop can arrive with no play before
    // it.
    GodModeManager::DisableTrail.SubscribeWhileEnabled(*this, [this] { OnDisableTrail(); });
}

void GodModeTrail::ChangeTrailColor(eng::Color color)
{
    if (eng::ParticleSystem* particles = _particleSystem.Get()) {
        particles->Main.StartColor = eng::ColorRange(color);
    }
}

void GodModeTrail::OnEnableTrail()
{
    if (_explosionEffect) {
        _explosionEffect->Show();
    }
    if (_particleSystem) {
        _particleSystem->Play();
    }
}

void GodModeTrail::OnDisableTrail()
{
    if (_explosionEffect) {
        _explosionEffect->Hide();
    }
    if (_particleSystem) {
        // Clearing also removes the particles already in the air, so the trail vanishes at once.
        _particleSystem->Stop(eng::ParticleStopBehavior::StopEmittingAndClear);
    }
}

} // namespace sightrun
