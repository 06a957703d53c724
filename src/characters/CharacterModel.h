#pragma once
// The component on every character model template and an element of the object pools. It knows
// the model's renderers, particle systems, sound emitters and animators, so the runner and the
// shop previews can switch them on or off, give the model a locked look and take it back, and
// return the model to its pool clean: authored materials, no colour override, sounds, particles
// and animations on.
//
// Animation: while enabled the model follows the runner's state and the finger. It idles at rest
// ("Idle" true), runs while the finger is down ("Idle" false) and plays its skill ("Skill") when
// the runner finishes.
//
// Set-up: the authored emission state of each particle system is read from the system as the
// model wakes (content writes no lists of booleans); renderers without an authored materials
// entry get their materials at wake; `_hasBoneRestorator` says whether `_boneRestorator` is set.

#include "characters/BoneRestorator.h"
#include "characters/MaterialsMapping.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/fx/Animator.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Math.h"
#include "gameplay/PlayPlayerSound.h"
#include "utility/pool/IGenericPoolElement.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {
class AutoRegister;
class Material;
class SceneObject;
class Transform;
} // namespace eng

namespace sightrun {

class CharacterModel : public eng::Component, public IGenericPoolElement {
public:
    /// Id of the trigger parameter "Skill" (the finish animation).
    static constexpr std::int32_t Skill = eng::Animator::StringToHash("Skill");
    /// Id of the bool parameter "Idle" (true: idle, false: running).
    static constexpr std::int32_t Idle = eng::Animator::StringToHash("Idle");

    CharacterModel() = default;

    /// Makes the model a child of `parent` at its origin, unrotated and at scale 1.
    void AttachTo(eng::Transform& parent);
    /// Sounds on, particle emission as authored, animators on.
    void EnableAux();
    /// Sounds off, particle emission off, animators off and the bones in their recorded pose.
    void DisableAux();
    /// Puts the model's object and every transform of `_transforms` on render layer `layerNumber`.
    void SetLayerRecursively(int layerNumber);
    /// Replaces every material slot of every renderer with `material` (the shop's locked look).
    void OverrideMaterial(const std::shared_ptr<eng::Material>& material);
    /// Gives each renderer back its authored materials.
    void ResetMaterial();
    /// Overrides "_Color" on every renderer through its property block.
    void SetColor(const eng::Color& color);
    /// Removes every renderer's property-block overrides.
    void ResetColor();
    /// Sets "Idle" to `enable` on every animator.
    void ToggleIdleAnimation(bool enable);
    /// Sets "Skill" on the first animator; nothing for a model without animators.
    void PlayFinishAnimation();
    /// Enables every animator.
    void EnableAnimator();
    /// Disables every animator, then puts the bones in their recorded pose if there is a restorer.
    void DisableAnimator();

    /// The model's animators; the first one plays the finish animation.
    const std::vector<eng::Ref<eng::Animator>>& Animators() const { return _animators; }
    const std::vector<eng::Ref<eng::MeshRenderer>>& Renderers() const { return _renderers; }
    const std::vector<eng::Ref<PlayPlayerSound>>& Sounds() const { return _sounds; }
    const std::vector<eng::Ref<eng::ParticleSystem>>& ParticleSystems() const { return _particleSystems; }

    // IGenericPoolElement
    std::int32_t PoolRef() const override { return _poolRef; }
    void SetPoolRef(std::int32_t poolRef) override { _poolRef = poolRef; }
    /// Always false: a model never finishes on its own.
    bool IsAvailable() const override { return false; }
    bool IsCommissioned() const override { return _isCommissioned; }
    void SetIsCommissioned(bool commissioned) override { _isCommissioned = commissioned; }
    bool UsesAutoPool() const override { return _usesAutoPool; }
    void SetUsesAutoPool(bool usesAutoPool) override { _usesAutoPool = usesAutoPool; }
    /// Switches the model's object on.
    void Commission() override;
    /// Switches the model's object off, clears its colour, restores its materials, switches its
    /// sounds, particles and animators back on, and gives it back to its pool.
    void Decommission() override;
    eng::SceneObject& ElementObject() override;
    eng::Transform& ElementTransform() override;

    /// Also registers the `MaterialsMapping` record.
    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<eng::Ref<eng::MeshRenderer>> _renderers;
    std::vector<MaterialsMapping> _initialMaterials;
    std::vector<eng::Ref<eng::Transform>> _transforms;
    std::vector<eng::Ref<PlayPlayerSound>> _sounds;
    std::vector<eng::Ref<eng::ParticleSystem>> _particleSystems;
    std::vector<bool> _emissionStates;
    std::vector<eng::Ref<eng::Animator>> _animators;
    eng::Ref<eng::SceneObject> _gameObject;
    eng::Ref<eng::Transform> _transform;
    eng::Ref<BoneRestorator> _boneRestorator;
    bool _hasBoneRestorator = false;
    std::int32_t _poolRef = 0;
    bool _isCommissioned = false;
    bool _usesAutoPool = false;
};

} // namespace sightrun
