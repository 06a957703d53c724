#pragma once
// A poolable group of particle systems: placed, fired and given back to the object pools. Its
// `IsAvailable` turns true once no system is busy, so the auto pooler reclaims an effect that its
// user never returns; `DelayedDecommission` switches emission off so that the live particles fade
// out first.
//
// The authored emission state of each system is read from the system itself when the object
// wakes (content cannot write a list of booleans), and put back on every hand-out.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "utility/pool/IDelayedDespawnElement.h"
#include "utility/pool/IGenericPoolElement.h"

#include <cstdint>
#include <vector>

namespace eng {
class AutoRegister;
class ParticleSystem;
class SceneObject;
class Transform;
} // namespace eng

namespace sightrun {

class ParticleObject : public eng::Component, public IGenericPoolElement, public IDelayedDespawnElement {
public:
    ParticleObject() = default;

    /// Moves it to world `position`.
    void SetPosition(const eng::Vec3& position);
    /// Places it at `position` and `rotation`, then every system emits `particleCount` at once.
    void Emit(const eng::Vec3& position, const eng::Quat& rotation, int particleCount);
    /// The same with the rotation as Euler angles in degrees.
    void Emit(const eng::Vec3& position, const eng::Vec3& eulerAngles, int particleCount);
    /// The same at `reference`'s world position and rotation.
    void Emit(const eng::Transform& reference, int particleCount);
    /// Stops every system and makes what is emitted afterwards stay until the object is cleared.
    void SetAsInfinityParticles();
    /// Switches each system's emission as authored.
    void ResetEmissionStates();
    /// While handed out: makes it a child of `parent`, at its origin and unrotated.
    void AttachTo(eng::Transform& parent);

    // IDelayedDespawnElement
    /// While handed out: moves it to the scene root, keeping its world placement.
    void Detach() override;
    /// Switches every system's emission off; the auto pooler reclaims it once its particles died.
    void DelayedDecommission() override;

    // IGenericPoolElement
    std::int32_t PoolRef() const override { return _poolRef; }
    void SetPoolRef(std::int32_t poolRef) override { _poolRef = poolRef; }
    /// True when no system is busy: one with emission on while it is alive, one with emission off
    /// while it holds particles.
    bool IsAvailable() const override;
    bool IsCommissioned() const override { return _isCommissioned; }
    void SetIsCommissioned(bool commissioned) override { _isCommissioned = commissioned; }
    bool UsesAutoPool() const override { return _usesAutoPool; }
    void SetUsesAutoPool(bool usesAutoPool) override { _usesAutoPool = usesAutoPool; }
    /// Puts the authored emission back and switches the object on; a second call while it is
    /// live changes nothing.
    void Commission() override;
    /// While handed out: switches the object off and gives it back to its pool.
    void Decommission() override;
    eng::SceneObject& ElementObject() override;
    eng::Transform& ElementTransform() override;

    /// The systems of the effect.
    const std::vector<eng::Ref<eng::ParticleSystem>>& Systems() const { return _ps; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static const eng::AutoRegister Registration;

    std::vector<eng::Ref<eng::ParticleSystem>> _ps;
    std::vector<bool> _emissionStates;
    eng::Ref<eng::SceneObject> _gameObject;
    eng::Ref<eng::Transform> _transform;
    std::int32_t _poolRef = 0;
    bool _usesAutoPool = false;
    bool _isCommissioned = false;
    /// Whether `Commission` has made it live since it last went back: the pooler marks the
    /// element commissioned before calling `Commission`, so that flag cannot be the guard.
    bool _live = false;
};

} // namespace sightrun
