#pragma once
// Widens the follow camera's view as the runner speeds up: the follow-zoom's lower field-of-view
// bound follows the runner's speed between the normal and the god-mode speed, from the normal
// field of view up to the god-mode one. Sits on the follow camera, next to its `FollowZoom`.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "settings/GameParameters.h"

namespace eng {
class AutoRegister;
class FollowZoom;
} // namespace eng

namespace sightrun {

class Zoom final : public eng::Component {
public:
    /// Seconds of each field-of-view tween.
    float FadeDuration = 0.25f;

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    void SpeedChanged(float value);

    eng::Ref<eng::FollowZoom> _followZoom;
    // Copied from the game settings at the first frame; the records' defaults until then.
    float _defaultFOV = PlayerParameters{}.FOV;
    float _targetFOV = GodModeParameters{}.FOV;
    float _minSpeed = PlayerParameters{}.MoveSpeed;
    float _maxSpeed = GodModeParameters{}.MoveSpeed;
};

} // namespace sightrun
