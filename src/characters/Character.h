#pragma once
// Dresses the runner as the current character: takes the character's model from the object
// pools and attaches it under `Parent`, paints the two shared character materials and the speed
// particles in the character's colour, and hands the god-mode colour to the god-mode trail and,
// through `ColorChanged`, to the god-mode meter. It also owns the runner's two trails and its
// speed particles, switched with the runner's state, speed and god mode.
//
// The model is taken again on every character change and every level load; on level loads after
// the first level the default character wears a random colour pair, never the one it wore on
// the level before.
//
// Set-up: `_scaleEffectPlayer` and `_godModeTrail` are the first ones found below this object
// (it sits on the runner).

#include "characters/CharacterData.h"
#include "characters/CharacterModel.h"
#include "characters/Colors.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/math/Math.h"
#include "gameplay/effects/ScaleEffect.h"
#include "gameplay/godmode/GodModeTrail.h"
#include "player/RunnerLook.h"

#include <memory>

namespace eng {
class AutoRegister;
class Material;
class Template;
} // namespace eng

namespace sightrun {

class Character final : public eng::Component, public RunnerLook {
public:
    /// Fired with (colour, god-mode colour) each time the character's colours are applied.
    static inline eng::Event<const Colors&> ColorChanged;
    /// Drops every listener of `ColorChanged` (tests, before each case).
    static void ResetStatics() { ColorChanged.Clear(); }

    // RunnerLook
    /// Switches `Body` on or off.
    void ToggleModel(bool value) override;
    /// Sets emitting of both trails.
    void ToggleTrail(bool enable) override;
    /// Erases both trails' points.
    void ClearTrail() override;
    /// Launches the hit pulse.
    void LaunchScaleEffect() override;

    /// Takes the current character's model and colours as a level load does: the default
    /// character past the first level wears a fresh random pair.
    void ChangeColorLogic();
    /// `AttachModel`, `ChangeCharacterColor`, `ChangeVolotileColor`, in this order.
    void Change();
    /// Gives the attached model back to its pool and takes one for `_prefab`, attached under
    /// `Parent` with its sounds, particles and animations on, on the render layer "Default".
    void AttachModel();
    /// Paints both shared materials, fires `ColorChanged` and tints the god-mode trail.
    void ChangeCharacterColor();
    /// Gives the speed particles `_color` as their start colour.
    void ChangeVolotileColor();
    /// Switches the speed particles' object on or off.
    void ToggleVolotile(bool value);

    /// The model attached now, or null.
    CharacterModel* AttachedModel() const { return _characterModel.Get(); }
    /// The colours in use.
    const eng::Color& CurrentColor() const { return _color; }
    const eng::Color& CurrentGodModeColor() const { return _godModeTrailColor; }

    /// The default character's data, for its own colour while another character is current.
    std::shared_ptr<CharacterData> DefaultCharacterData;
    /// Shared material painted in the current character's colour.
    std::shared_ptr<eng::Material> CharacterMaterial;
    /// Shared material of the default character.
    std::shared_ptr<eng::Material> DefaultCharacterMaterial;
    /// Where the model is attached.
    eng::Ref<eng::Transform> Parent;
    /// The runner's main trail.
    eng::Ref<eng::TrailRenderer> DefaultTrail;
    /// The second trail, off during god mode.
    eng::Ref<eng::TrailRenderer> BackingTrail;
    /// Whether the speed particles are used at all.
    bool UseVolotilePS = true;
    /// The speed particles.
    eng::Ref<eng::ParticleSystem> VolotilePS;
    /// The runner's visible body (content key "characterModel"), switched by `ToggleModel`.
    eng::Ref<eng::SceneObject> Body;

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    /// Follows the character, level loads, god mode and the runner's speed while enabled.
    void OnEnable() override;

private:
    void OnCharacterChanged();
    void OnGodModeStateChange(bool state);
    void OnSpeedChanged(float speed);
    bool CurrentIsDefault() const;

    eng::Ref<CharacterModel> _characterModel;
    std::shared_ptr<eng::Template> _prefab;
    eng::Color _color{1.0f};
    eng::Color _godModeTrailColor{1.0f};
    eng::Ref<ScaleEffect> _scaleEffectPlayer;
    eng::Ref<GodModeTrail> _godModeTrail;
};

} // namespace sightrun
