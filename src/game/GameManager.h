#pragma once
// The game flow: picks the level configuration for the player's level number, loads its scene
// next to the main scene "Game" and unloads the one before, announces the loaded level with
// `Hub.LevelLoaded`, and pays the level reward when the runner passes the finish.
//
// Level numbers below `LevelCount` play the list in order; later numbers play a configuration
// drawn at random among indices 5 to `LevelCount` - 2, so the opening levels and the last one
// are never replayed. `LevelLoaded` always carries the player's level number.

#include "core/RunnerState.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/LevelConfig.h"
#include "game/MainConfig.h"

#include <memory>
#include <string>

namespace eng {
class AutoRegister;
}

namespace sightrun {

class GameManager : public eng::Component {
public:
    /// The instance in the main scene, set at its creation; reads null once it is gone.
    static inline eng::Ref<GameManager> Instance;

    /// The level list (content key "mainConfig"), as read by the level assembly, the finish
    /// camera and the achievements.
    const std::shared_ptr<sightrun::MainConfig>& MainConfig() const { return _mainConfig; }
    /// Sets the level list as the scene would; takes effect at the next `Launch`.
    void SetMainConfig(std::shared_ptr<sightrun::MainConfig> list) { _mainConfig = std::move(list); }
    /// Whether the program's log output stays on (content key "enableLog"); applied once, at
    /// creation, so it is set before the component exists on an active object.
    void SetLogEnabled(bool enabled) { _enableLog = enabled; }
    /// Configuration of the level scene loaded last; null before the first launch.
    const std::shared_ptr<LevelConfig>& CurrentLevelConfig() const { return _currentLevelConfig; }

    /// With `restart` false unloads the current level scene and loads the one for
    /// `GameValues.CurrentLevel`; with `restart` true does nothing (the loaded scene is kept).
    void Launch(bool restart);
    /// Unlocks the current configuration's achievement, unless the player has gone past the end
    /// of the list (configurations drawn at random unlock nothing).
    void AllocateAchievement();
    /// Asks for the scene named `CurrentLevelConfig().Id` to be loaded additively; does nothing
    /// without a current configuration.
    void LoadLevel();

    /// Clears `Instance` (tests).
    static void ResetStatics();

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;

private:
    void OnStateChanged(RunnerState state);
    void OnSceneLoaded(const std::string& name);
    /// The configuration index for a level number past the end of the list.
    int DrawConfigIndex() const;

    std::shared_ptr<sightrun::MainConfig> _mainConfig;
    bool _enableLog = true;
    std::shared_ptr<LevelConfig> _currentLevelConfig;
    int _prevLevelIndex = -1;
    int _currentLevelIndex = -1;
};

} // namespace sightrun
