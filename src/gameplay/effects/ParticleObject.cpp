/*
 * Wraps a list of particle systems as one pool element. `Commission` restores the emission flags
 * and shows the object, the `Emit` overloads place it and fire, and it goes back either at once
 * through `Decommission` or by fading out after `DelayedDecommission`, when `IsAvailable` starts
 * to report true. Empty entries in the list are skipped throughout. `_isCommissioned` is changed
 * only through its setter, while `_live` is kept by this class alone.
 */
#include "gameplay/effects/ParticleObject.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/ParticleSystem.h"
#include "utility/pool/PoolingExt.h"

namespace sightrun {
namespace {

// Long enough to outlast any play session.
constexpr float Forever = 1e20f;

} // namespace

const eng::AutoRegister ParticleObject::Registration([] {
    eng::Register<ParticleObject>("ParticleObject")
        .Field("_ps", &ParticleObject::_ps)
        .Field("_gameObject", &ParticleObject::_gameObject)
        .Field("_transform", &ParticleObject::_transform);
});

void ParticleObject::Awake()
{
    if (!_gameObject) {
        _gameObject = &Owner();
    }
    if (!_transform) {
        _transform = &GetTransform();
    }
    // One entry per system, with false for an empty reference, so that the indices match those of
    // `_ps` in `ResetEmissionStates`.
    _emissionStates.clear();
    for (const eng::Ref<eng::ParticleSystem>& system : _ps) {
        _emissionStates.push_back(system ? system->Emission.Enabled : false);
    }
}

void ParticleObject::OnDestroy()
{
    PoolingExt::RemoveFromPool(*this);
}

eng::SceneObject& ParticleObject::ElementObject()
{
    // Falls back to the owner here too, since the reference can be empty before `Awake` has filled
    // it or after its object is gone.
    eng::SceneObject* object = _gameObject.Get();
    return object != nullptr ? *object : Owner();
}

eng::Transform& ParticleObject::ElementTransform()
{
    eng::Transform* transform = _transform.Get();
    return transform != nullptr ? *transform : GetTransform();
}

void ParticleObject::SetPosition(const eng::Vec3& position)
{
    ElementTransform().SetPosition(position);
}

void ParticleObject::Emit(const eng::Vec3& position, const eng::Quat& rotation, int particleCount)
{
    eng::Transform& transform = ElementTransform();
    // Placed before emitting, so that the new particles start from the new position and rotation.
    transform.SetPosition(position);
    transform.SetRotation(rotation);
    for (const eng::Ref<eng::ParticleSystem>& system : _ps) {
        if (eng::ParticleSystem* ps = system.Get()) {
            ps->Emit(particleCount);
        }
    }
}

void ParticleObject::Emit(const eng::Vec3& position, const eng::Vec3& eulerAngles, int particleCount)
{
    Emit(position, eng::QuatFromEuler(eulerAngles), particleCount);
}

void ParticleObject::Emit(const eng::Transform& reference, int particleCount)
{
    Emit(reference.Position(), reference.Rotation(), particleCount);
}

void ParticleObject::SetAsInfinityParticles()
{
    for (const eng::Ref<eng::ParticleSystem>& system : _ps) {
        if (eng::ParticleSystem* ps = system.Get()) {
            ps->Stop();
            ps->Main.Duration = Forever;
            ps->Main.StartLifetime = eng::FloatRange(Forever);
            ps->Main.Looping = false;
            // In world space, particles already emitted stay where they are when the object moves
            // on to its next spot. `ResetEmissionStates` does not undo any of these settings.
            ps->Main.SimulationSpace = eng::ParticleSimulationSpace::World;
        }
    }
}

void ParticleObject::ResetEmissionStates()
{
    // Bounded by both lists: before `Awake` the recorded states are empty and nothing is switched.
    for (std::size_t i = 0; i < _ps.size() && i < _emissionStates.size(); ++i) {
        if (eng::ParticleSystem* ps = _ps[i].Get()) {
            ps->Emission.Enabled = _emissionStates[i];
        }
    }
}

bool ParticleObject::IsAvailable() const
{
    for (const eng::Ref<eng::ParticleSystem>& system : _ps) {
        const eng::ParticleSystem* ps = system.Get();
        if (ps == nullptr) {
            continue;
        }
        // With emission on, a system without particles may still be about to emit, so being alive
        // decides; with emission off only the remaining particles count. Three left means busy,
        // none means free. An effect with no systems is free at once.
        const bool busy = ps->Emission.Enabled ? ps->IsAlive() : ps->ParticleCount() > 0;
        if (busy) {
            return false;
        }
    }
    return true;
}

void ParticleObject::Commission()
{
    if (_live) {
        return;
    }
    _live = true;
    // Has to undo the emission switched off by `DelayedDecommission`, and does so before the
    // object becomes active.
    ResetEmissionStates();
    ElementObject().SetActive(true);
}

void ParticleObject::Decommission()
{
    if (!_isCommissioned) {
        return;
    }
    // Cleared so that the next `Commission` gets past its guard; otherwise the object would stay
    // switched off when handed out again.
    _live = false;
    ElementObject().SetActive(false);
    PoolingExt::ReturnToPool(*this);
}

void ParticleObject::DelayedDecommission()
{
    // The object stays active and handed out; with emission off, `IsAvailable` now waits for the
    // particle count to reach zero.
    for (const eng::Ref<eng::ParticleSystem>& system : _ps) {
        if (eng::ParticleSystem* ps = system.Get()) {
            ps->Emission.Enabled = false;
        }
    }
}

void ParticleObject::AttachTo(eng::Transform& parent)
{
    if (!_isCommissioned) {
        return;
    }
    eng::Transform& transform = ElementTransform();
    // The world position and rotation kept by this call are overwritten by the next two lines, the
    // second of which sets the identity rotation (w comes first).
    transform.SetParent(&parent, true);
    transform.SetLocalPosition(eng::Vec3(0.0f));
    transform.SetLocalRotation(eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void ParticleObject::Detach()
{
    if (_isCommissioned) {
        ElementTransform().SetParent(nullptr, true);
    }
}

} // namespace sightrun
