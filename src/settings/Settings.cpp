/*
 * Gives readers a game settings record even before publication, from one shared default built on
 * first use, and drops the subsystem's static state so that a new manager can publish afresh.
 */
#include "settings/Settings.h"

#include "settings/GameSettingsObsolete.h"
#include "settings/SettingsManager.h"

namespace sightrun {

const GameSettings& Settings::CurrentGameSettings()
{
    static const sightrun::GameSettings defaults;
    return GameSettings ? *GameSettings : defaults;
}

void Settings::Reset()
{
    GameSettings.reset();
    UISettings.reset();
    MonetizationSettings.reset();
    SettingsManager::IsReady = false;
    GameSettingsObsolete::Instance.Reset();
    SettingsRemoteAdapter::SetRemoteConfig(nullptr);
}

} // namespace sightrun
