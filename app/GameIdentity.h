#pragma once
// Who the game is. The engine names no game of its own: the program hands it these at start-up
// (the logger's name, the folder of the level scenes) and where it opens a platform (the window's
// caption, the application's identifier).

#include "engine/core/Log.h"
#include "engine/data/Content.h"

#include <string>
#include <string_view>

namespace sightrun::app {

struct GameIdentity {
    static constexpr std::string_view Title = "Sightrun"; ///< the window's caption
    /// What the platform reports as the application's identifier (the store's and the SDKs' id).
    static constexpr std::string_view ApplicationId = "com.sightrun.game";
    /// The folder under the user's data directory that holds the preference store and logs.
    static constexpr std::string_view DataDirectoryName = "sightrun";
    static constexpr std::string_view LoggerName = "sightrun";
    /// Where content keeps the level scenes, which the game loads by the level's id.
    static constexpr std::string_view LevelSceneFolder = "scenes/levels";
};

/// Tells the engine's statics what they need to know of the game: the logger's name and the
/// scene folders. The program calls it before anything is loaded; so do test fixtures that load
/// the game's scenes, after clearing the engine's statics.
inline void ApplyGameIdentity()
{
    eng::Log::SetName(std::string(GameIdentity::LoggerName));
    eng::Content::SetSceneFolders({std::string(GameIdentity::LevelSceneFolder)});
}

} // namespace sightrun::app
