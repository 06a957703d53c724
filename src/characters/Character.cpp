/*
 * Reacts to four events by refreshing the runner's model, colours, trails and speed particles. A
 * character change and a level load both fill the same three fields, the prefab and two colours,
 * and then run Change, which swaps the model and paints from those fields; they differ in where
 * the colours come from. God mode and speed share the speed particles: god mode switches their
 * object off, and a later speed change outside god mode switches it on again.
 */
#include "characters/Character.h"

#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "core/Hub.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/Material.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "game/GameValues.h"
#include "gameplay/effects/ScaleEffect.h"
#include "gameplay/godmode/GodModeManager.h"
#include "gameplay/godmode/GodModeTrail.h"
#include "player/PlayerController.h"
#include "utility/pool/PoolingExt.h"

namespace sightrun {
namespace {

// Below this speed the speed particles stop emitting.
constexpr float VolotileSpeed = 0.5f;
constexpr const char* ModelLayerName = "Default";

} // namespace

// The strings are the keys content uses, so a member can be renamed freely but its key cannot
// without changing the content too.
const eng::AutoRegister Character::Registration([] {
    eng::Register<Character>("Character")
        .Field("defaultCharacterData", &Character::DefaultCharacterData)
        .Field("characterMaterial", &Character::CharacterMaterial)
        .Field("defaultCharacterMaterial", &Character::DefaultCharacterMaterial)
        .Field("parent", &Character::Parent)
        .Field("defaultTrail", &Character::DefaultTrail)
        .Field("backingTrail", &Character::BackingTrail)
        .Field("useVolotilePS", &Character::UseVolotilePS)
        .Field("volotilePS", &Character::VolotilePS)
        .Field("characterModel", &Character::Body);
});

void Character::Awake()
{
    _scaleEffectPlayer = Owner().GetComponentInChildren<ScaleEffect>(true);
    _godModeTrail = Owner().GetComponentInChildren<GodModeTrail>(true);
}

void Character::OnEnable()
{
    // The event's character is ignored; the handler asks CharacterManager for the current one and
    // checks it for null there.
    Hub::CharacterChanged.SubscribeWhileEnabled(*this, [this](const CharacterData*) { OnCharacterChanged(); });
    Hub::LevelLoaded.SubscribeWhileEnabled(*this, [this](int) { ChangeColorLogic(); });
    GodModeManager::StateChange.SubscribeWhileEnabled(*this, [this](bool state) { OnGodModeStateChange(state); });
    PlayerController::SpeedChanged.SubscribeWhileEnabled(*this, [this](float speed) { OnSpeedChanged(speed); });
}

bool Character::CurrentIsDefault() const
{
    const CharacterData* current = CharacterManager::CurrentCharacter();
    // With no current character the answer is false, the same as for a non-default one.
    return current != nullptr && CharacterManager::IsDefaultCharacter(current->Id());
}

void Character::OnCharacterChanged()
{
    const CharacterData* current = CharacterManager::CurrentCharacter();
    if (current == nullptr) {
        // Without a current character the runner keeps the model and colours it already has.
        return;
    }
    // The character's own colours are used here even for the default character past the first
    // level; a random pair comes only through ChangeColorLogic.
    _prefab = current->Prefab();
    _color = current->Color();
    _godModeTrailColor = current->GodModeColor();
    Change();
    // A new choice forgets the default character's last random colour.
    CharacterManager::SetPrevCharacterColor(eng::Color(0.0f));
}

void Character::ChangeColorLogic()
{
    const CharacterData* current = CharacterManager::CurrentCharacter();
    if (current == nullptr) {
        return;
    }
    _prefab = current->Prefab();
    // At level 0 the default character wears its own colours; from level 1 on it gets a drawn
    // pair.
    if (CharacterManager::IsDefaultCharacter(current->Id()) && GameValues::CurrentLevel() > 0) {
        const Colors pair = CharacterManager::GetRandomColorForDefaultCharacter();
        _color = pair.DefaultColor;
        _godModeTrailColor = pair.GodModeColor;
        // Only the pair's main colour is remembered as the previous one, not its god-mode colour.
        CharacterManager::SetPrevCharacterColor(pair.DefaultColor);
    } else {
        _color = current->Color();
        _godModeTrailColor = current->GodModeColor();
    }
    Change();
}

void Character::Change()
{
    AttachModel();
    ChangeCharacterColor();
    ChangeVolotileColor();
}

void Character::AttachModel()
{
    // The old model goes back before either early return below, so a null prefab or a failed take
    // leaves the runner without a model.
    if (CharacterModel* attached = _characterModel.Get()) {
        attached->Decommission();
    }
    // A pooled model can outlive its return, so the reference is cleared by hand; otherwise the
    // next call after an early return could give the same model back twice.
    _characterModel = nullptr;
    if (!_prefab) {
        return;
    }
    CharacterModel* model = PoolingExt::Pool<CharacterModel>(_prefab);
    if (model == nullptr) {
        return;
    }
    _characterModel = model;
    // Without a `Parent` the model goes under the runner itself.
    eng::Transform* target = Parent.Get();
    model->AttachTo(target != nullptr ? *target : GetTransform());
    model->EnableAux();
    model->SetLayerRecursively(eng::Layers::NameToLayer(ModelLayerName));
}

void Character::ChangeCharacterColor()
{
    // This material outlives a character change, so while another character is current it is
    // repainted in the default character's own colour, replacing any random one left on it.
    // Without DefaultCharacterData it keeps its last colour.
    if (DefaultCharacterMaterial) {
        if (CurrentIsDefault()) {
            DefaultCharacterMaterial->SetColor(_color);
        } else if (DefaultCharacterData) {
            DefaultCharacterMaterial->SetColor(DefaultCharacterData->Color());
        }
    }
    if (CharacterMaterial) {
        CharacterMaterial->SetColor(_color);
    }
    if (ColorChanged.SubscriberCount() > 0) {
        ColorChanged.Fire(Colors(_color, _godModeTrailColor));
    }
    if (GodModeTrail* trail = _godModeTrail.Get()) {
        trail->ChangeTrailColor(_godModeTrailColor);
    }
}

void Character::ChangeVolotileColor()
{
    if (eng::ParticleSystem* particles = VolotilePS.Get()) {
        particles->Main.StartColor = eng::ColorRange(_color);
    }
}

void Character::ToggleVolotile(bool value)
{
    if (eng::ParticleSystem* particles = VolotilePS.Get()) {
        particles->Owner().SetActive(value);
    }
}

void Character::OnGodModeStateChange(bool state)
{
    if (eng::TrailRenderer* trail = BackingTrail.Get()) {
        trail->Emitting = !state;
    }
    // Only entering god mode touches the particles; after it ends they return with the next speed
    // change.
    if (state) {
        ToggleVolotile(false);
    }
}

void Character::OnSpeedChanged(float speed)
{
    if (!UseVolotilePS) {
        ToggleVolotile(false);
        return;
    }
    // During god mode the object is left as it is, so a speed change cannot undo the switch-off.
    if (!GodModeManager::Active()) {
        ToggleVolotile(true);
    }
    eng::ParticleSystem* particles = VolotilePS.Get();
    if (particles == nullptr) {
        return;
    }
    // The limit itself counts as moving: 0.4 stops the particles, 0.5 plays them.
    if (speed < VolotileSpeed) {
        particles->Stop();
    } else {
        particles->Play();
    }
}

void Character::ToggleModel(bool value)
{
    // Acts on the body set in content, not on the pooled model held in _characterModel.
    if (eng::SceneObject* model = Body.Get()) {
        model->SetActive(value);
    }
}

void Character::ToggleTrail(bool enable)
{
    if (eng::TrailRenderer* trail = DefaultTrail.Get()) {
        trail->Emitting = enable;
    }
    if (eng::TrailRenderer* trail = BackingTrail.Get()) {
        trail->Emitting = enable;
    }
}

// Emitting is left untouched, so a trail that was drawing goes on from an empty line.
void Character::ClearTrail()
{
    if (eng::TrailRenderer* trail = DefaultTrail.Get()) {
        trail->Clear();
    }
    if (eng::TrailRenderer* trail = BackingTrail.Get()) {
        trail->Clear();
    }
}

void Character::LaunchScaleEffect()
{
    if (ScaleEffect* effect = _scaleEffectPlayer.Get()) {
        effect->Launch();
    }
}

} // namespace sightrun
