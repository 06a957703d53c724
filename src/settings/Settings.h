#pragma once
// Where the game finds its three settings groups. They are set by `SettingsManager` at its
// creation and read null before it. Take a group at the moment it is needed (at a component's
// start, each time a screen shows) and keep no copy across scene loads:
//
//     if (const auto& settings = Settings::GameSettings) {
//         coins = settings->GetInt(SettingsConst::CoinsPerLevelCompletion);
//     }

#include "settings/GameSettings.h"
#include "settings/MonetizationSettings.h"
#include "settings/UISettings.h"

#include <memory>

namespace sightrun {

class Settings {
public:
    Settings() = delete;

    /// The published groups; null until a `SettingsManager` has been created.
    static inline std::shared_ptr<sightrun::GameSettings> GameSettings;
    static inline std::shared_ptr<sightrun::UISettings> UISettings;
    static inline std::shared_ptr<sightrun::MonetizationSettings> MonetizationSettings;

    /// The published game settings, or a record of the parameter defaults while none are
    /// published, so that every reader of a gameplay parameter reads one source. Read it when the
    /// value is needed; the reference does not outlive a later publication.
    static const sightrun::GameSettings& CurrentGameSettings();

    /// Clears every static of the settings subsystem: the three groups, `SettingsManager::IsReady`,
    /// `GameSettingsObsolete::Instance` and the installed remote configuration (tests).
    static void Reset();
};

} // namespace sightrun
