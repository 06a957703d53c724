#pragma once
// The game flow: picks the level configuration for the player's level number, loads its scene
// next to the main scene "Game" and unloads the one before, announces the loaded level with
// `Hub.LevelLoaded`, and pays the level reward when the runner passes the finish.
//
// Level numbers below `LevelCount` play the list in order; later numbers play a configuration
// drawn at random among indices 5 to `LevelCount` - 2, so the opening levels and the last one
// are never replayed. `LevelLoaded` always carries the player's level number.
//
// A level that cannot be played (its scene missing or unreadable, or its road refused by
// `RoadPoints`) is reported and skipped: the player goes on to the next level, whose lobby then
// shows. After as many failures in a row as the list has configurations it stops trying, puts the
// player's level back where the failures began and reports that no level could be loaded.

#include "core/RunnerState.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/LevelConfig.h"
#include "game/MainConfig.h"

#include <memory>
#include <string>
#include <string_view>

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
    /// Notices a level load that ended without a report: it failed.
    void Update() override;

private:
    void OnStateChanged(RunnerState state);
    void OnSceneLoaded(const std::string& name);
    /// Reports the current level as unplayable (`why`) and launches the next one, or gives up.
    void SkipLevel(std::string_view why);
    /// The configuration index for a level number past the end of the list.
    int DrawConfigIndex() const;

    std::shared_ptr<sightrun::MainConfig> _mainConfig;
    bool _enableLog = true;
    std::shared_ptr<LevelConfig> _currentLevelConfig;
    int _prevLevelIndex = -1;
    int _currentLevelIndex = -1;
    // The load of the current configuration's scene asked for and not yet reported, with the
    // frame updates passed since.
    bool _awaitingLoad = false;
    int _framesWaited = 0;
    // Levels skipped in a row, and the player's level before the first of them.
    int _skippedInARow = 0;
    int _levelBeforeSkips = 0;
};

} // namespace sightrun
