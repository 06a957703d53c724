#pragma once
// The god-mode particle trail behind the runner, with the explosion below it: both show while
// god mode lasts. The trail's cycle lasts as long as god mode (from the game settings).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "settings/GameParameters.h"

namespace eng {
class AutoRegister;
class ParticleSystem;
} // namespace eng

namespace sightrun {

class GodModeExplosion;

class GodModeTrail final : public eng::Component {
public:
    /// Gives the trail's particles `color` as their constant start colour (the current
    /// character's god-mode trail colour).
    void ChangeTrailColor(eng::Color color);

    /// The trail's cycle length, seconds, as read from the settings at the first frame.
    float Duration() const { return _duration; }

    /// No content fields: it works with its own particle system and the first explosion below it.
    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    void OnEnableTrail();
    void OnDisableTrail();

    float _duration = GodModeParameters{}.Duration;
    eng::Ref<GodModeExplosion> _explosionEffect;
    eng::Ref<eng::ParticleSystem> _particleSystem;
};

} // namespace sightrun
