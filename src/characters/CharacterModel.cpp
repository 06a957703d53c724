/*
 * Gathers the switchable parts of a character model and moves them between their authored state
 * and temporary looks. `Awake` records what has to be restored later, emission flags and
 * materials, in lists that share their index with `_particleSystems` and `_renderers`; `EnableAux`
 * and `ResetMaterial` read them back. The input and runner signals drive the animators through
 * `ToggleIdleAnimation` and `PlayFinishAnimation`. `Decommission` chains the restoring methods
 * before the model returns to its pool, so whatever a user of the model changes through these
 * methods should have its undo there.
 */
#include "characters/CharacterModel.h"

#include "characters/BoneRestorator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "gameplay/PlayPlayerSound.h"
#include "player/InputController.h"
#include "player/PlayerController.h"
#include "utility/MaterialBlockLookup.h"
#include "utility/ShaderConst.h"
#include "utility/pool/PoolingExt.h"

namespace sightrun {

const eng::AutoRegister CharacterModel::Registration([] {
    eng::Register<MaterialsMapping>("MaterialsMapping").Field("Materials", &MaterialsMapping::Materials);
    eng::Register<CharacterModel>("CharacterModel")
        .Field("_renderers", &CharacterModel::_renderers)
        .Field("_initialMaterials", &CharacterModel::_initialMaterials)
        .Field("_transforms", &CharacterModel::_transforms)
        .Field("_sounds", &CharacterModel::_sounds)
        .Field("_particleSystems", &CharacterModel::_particleSystems)
        .Field("_animators", &CharacterModel::_animators)
        .Field("_gameObject", &CharacterModel::_gameObject)
        .Field("_transform", &CharacterModel::_transform)
        .Field("_boneRestorator", &CharacterModel::_boneRestorator);
});

void CharacterModel::Awake()
{
    if (!_gameObject) {
        _gameObject = &Owner();
    }
    if (!_transform) {
        _transform = &GetTransform();
    }
    _hasBoneRestorator = static_cast<bool>(_boneRestorator);
    _emissionStates.clear();
    for (const eng::Ref<eng::ParticleSystem>& system : _particleSystems) {
        // A missing system still adds an entry, so that index i here keeps meaning index i in
        // `_particleSystems`.
        _emissionStates.push_back(system ? system->Emission.Enabled : false);
    }
    // A renderer without an authored entry keeps the materials it woke with.
    for (std::size_t i = _initialMaterials.size(); i < _renderers.size(); ++i) {
        // Only the tail without authored entries is filled: with 2 entries and 5 renderers,
        // indices 2, 3 and 4 are added. A missing renderer gets an empty mapping to keep the
        // indices aligned.
        MaterialsMapping mapping;
        if (const eng::MeshRenderer* renderer = _renderers[i].Get()) {
            mapping.Materials = renderer->SharedMaterials();
        }
        _initialMaterials.push_back(std::move(mapping));
    }
    // Subscribed for the model's lifetime and ignored while it is off, rather than subscribed at
    // each enable: a pooled model goes in and out of use often (the shop's pages), and a
    // subscription costs an allocation.
    PlayerController::StateChanged.Subscribe(*this, [this](PlayerController::State state) {
        // The subscription outlives each use of the model, so this test is what keeps a pooled,
        // switched-off model from reacting.
        if (IsActiveAndEnabled() && state == PlayerController::State::Finish) {
            PlayFinishAnimation();
            ToggleIdleAnimation(true);
        }
    });
    InputController::PointerDown.Subscribe(*this, [this] {
        if (IsActiveAndEnabled()) {
            ToggleIdleAnimation(false);
        }
    });
    InputController::PointerUp.Subscribe(*this, [this] {
        if (IsActiveAndEnabled()) {
            ToggleIdleAnimation(true);
        }
    });
}

void CharacterModel::Start()
{
    // No signal has to arrive first: the model idles from its first frame until a pointer press
    // clears the flag.
    ToggleIdleAnimation(true);
}

void CharacterModel::OnDestroy()
{
    PoolingExt::RemoveFromPool(*this);
}

// Falls back to the owner when the reference is unset, as before `Awake`, so the result is always
// a usable object.
eng::SceneObject& CharacterModel::ElementObject()
{
    eng::SceneObject* object = _gameObject.Get();
    return object != nullptr ? *object : Owner();
}

eng::Transform& CharacterModel::ElementTransform()
{
    eng::Transform* transform = _transform.Get();
    return transform != nullptr ? *transform : GetTransform();
}

void CharacterModel::AttachTo(eng::Transform& parent)
{
    eng::Transform& transform = ElementTransform();
    transform.SetParent(&parent, false);
    transform.SetLocalPosition(eng::Vec3(0.0f));
    transform.SetLocalScale(eng::Vec3(1.0f));
    // The quaternion takes its w component first, so (1, 0, 0, 0) is no rotation.
    transform.SetLocalRotation(eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void CharacterModel::EnableAux()
{
    for (const eng::Ref<PlayPlayerSound>& sound : _sounds) {
        if (PlayPlayerSound* emitter = sound.Get()) {
            emitter->SetEnabled(true);
        }
    }
    for (std::size_t i = 0; i < _particleSystems.size(); ++i) {
        if (eng::ParticleSystem* system = _particleSystems[i].Get()) {
            // An index beyond the recorded states counts as off; before `Awake` has run the list
            // is empty, and every system would stay silent.
            system->Emission.Enabled = i < _emissionStates.size() && _emissionStates[i];
        }
    }
    EnableAnimator();
}

// Leaves `_emissionStates` untouched, which is what lets `EnableAux` bring back the authored
// emission, however often this is called.
void CharacterModel::DisableAux()
{
    for (const eng::Ref<PlayPlayerSound>& sound : _sounds) {
        if (PlayPlayerSound* emitter = sound.Get()) {
            emitter->SetEnabled(false);
        }
    }
    for (const eng::Ref<eng::ParticleSystem>& system : _particleSystems) {
        if (eng::ParticleSystem* ps = system.Get()) {
            ps->Emission.Enabled = false;
        }
    }
    DisableAnimator();
}

void CharacterModel::SetLayerRecursively(int layerNumber)
{
    ElementObject().SetLayer(layerNumber);
    // Only the listed transforms follow; the hierarchy is not walked, so a new child with its own
    // renderer must be added to `_transforms` to change layer with the model.
    for (const eng::Ref<eng::Transform>& transform : _transforms) {
        if (eng::Transform* t = transform.Get()) {
            t->Owner().SetLayer(layerNumber);
        }
    }
}

void CharacterModel::OverrideMaterial(const std::shared_ptr<eng::Material>& material)
{
    for (const eng::Ref<eng::MeshRenderer>& ref : _renderers) {
        if (eng::MeshRenderer* renderer = ref.Get()) {
            // `_initialMaterials` is not updated here, so repeated overrides still lead back to
            // the authored materials.
            renderer->FillSharedMaterials(material);
        }
    }
}

void CharacterModel::ResetMaterial()
{
    // Pairs renderer and mapping by index and stops at the shorter list, so a call before `Awake`
    // restores only renderers with an authored entry.
    for (std::size_t i = 0; i < _renderers.size() && i < _initialMaterials.size(); ++i) {
        if (eng::MeshRenderer* renderer = _renderers[i].Get()) {
            renderer->AssignSharedMaterials(_initialMaterials[i].Materials);
        }
    }
}

void CharacterModel::SetColor(const eng::Color& color)
{
    // The colour goes into per-renderer property blocks, so other models using the same shared
    // material keep theirs.
    MaterialBlockLookup::SetColor(_renderers, ShaderConst::Color, color);
}

void CharacterModel::ResetColor()
{
    MaterialBlockLookup::ResetBlock(_renderers);
}

void CharacterModel::ToggleIdleAnimation(bool enable)
{
    for (const eng::Ref<eng::Animator>& ref : _animators) {
        if (eng::Animator* animator = ref.Get()) {
            animator->SetBool(Idle, enable);
        }
    }
}

void CharacterModel::PlayFinishAnimation()
{
    if (_animators.empty()) {
        return;
    }
    if (eng::Animator* animator = _animators.front().Get()) {
        animator->SetTrigger(Skill);
    }
}

void CharacterModel::EnableAnimator()
{
    for (const eng::Ref<eng::Animator>& ref : _animators) {
        if (eng::Animator* animator = ref.Get()) {
            animator->SetEnabled(true);
        }
    }
}

void CharacterModel::DisableAnimator()
{
    for (const eng::Ref<eng::Animator>& ref : _animators) {
        if (eng::Animator* animator = ref.Get()) {
            animator->SetEnabled(false);
        }
    }
    // Comes after the animators are off, since a running animator could write over the restored
    // pose. The flag dates from `Awake`; the inner test covers a restorer that is gone by now.
    if (_hasBoneRestorator) {
        if (BoneRestorator* restorator = _boneRestorator.Get()) {
            restorator->RestoreInitialState();
        }
    }
}

void CharacterModel::Commission()
{
    ElementObject().SetActive(true);
}

void CharacterModel::Decommission()
{
    // Switched off first, so the signal handlers ignore the model while it is being restored. The
    // return to the pool comes last, so the pool receives it with its look and parts already
    // reset.
    ElementObject().SetActive(false);
    ResetColor();
    ResetMaterial();
    EnableAux();
    PoolingExt::ReturnToPool(*this);
}

} // namespace sightrun
