#pragma once
// The game settings group: key-value entries (the coins of a completed level) and the gameplay
// parameter records.

#include "settings/GameParameters.h"
#include "settings/SettingsRemoteAdapter.h"

namespace sightrun {

class GameSettings : public SettingsRemoteAdapter {
public:
    /// Gameplay records, read directly by the runner, god mode, the effects and the cameras.
    sightrun::PlayerParameters PlayerParameters;
    sightrun::GodModeParameters GodModeParameters;
    sightrun::FailEffectParameters FailEffectParameters;
    sightrun::CompleteEffectParameters CompleteEffectParameters;
    sightrun::CameraParameters CameraParameters;
};

} // namespace sightrun
