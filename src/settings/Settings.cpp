#include "settings/Settings.h"

#include "settings/GameSettingsObsolete.h"
#include "settings/SettingsManager.h"

namespace sightrun {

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
