#pragma once
// One run of the game as the command line asks for it, in steps: read the script, open the data
// directory and its preference store, open the event outbox, start reading the remote configuration, open the platform
// (a window unless told otherwise), build the world and its main scene, start the trace and the
// players, play the frames, and finish (the screenshot, the pause that saves the player record,
// the summary line).

#include "engine/math/Math.h"

#include <string>

namespace sightrun::app {

struct RunOptions {
    bool Headless = false; ///< no window even where one could be opened
    int Frames = 180;
    bool FramesGiven = false;        ///< a windowed run without a frame count goes on until the window closes
    std::string TracePath;           ///< where every hub signal is written as a JSON line; empty: nowhere
    std::string DataDir;             ///< empty: the user's data directory
    std::string RemoteConfigPath;    ///< empty: the remote configuration file in the data directory
    std::string ScriptPath;          ///< the timed script to play; empty: none
    bool BotPlays = false;           ///< a bot plays every level, restarting and going on by itself
    std::string ScreenshotPath;      ///< windowed runs: where the screenshot is written; empty: none
    bool Stats = false;              ///< windowed runs: print the frame rate once a second
    eng::IVec2 WindowSize{540, 960}; ///< windowed runs: the window's size in screen points
    int Samples = 4;                 ///< windowed runs: multisampling's samples per pixel; 1: none
    bool DebugPanel = false;         ///< windowed runs: show the debug panel from the start
    bool SteadyFrames = false;       ///< windowed runs: the headless frame time per frame, unpaced
    /// The OpenTelemetry collector the event outbox is delivered to; empty: the setting
    /// "Analytics_Endpoint", and when that is empty too, the events are only kept.
    std::string AnalyticsUrl;
};

/// Plays one run as `options` ask and returns the program's exit code: 0 when it ran to its end,
/// 1 when something it needs could not be opened (the data directory in use by another run
/// included), the script failed, the screenshot could not be written or the last save failed
/// (each logged). The content root, the random seed and the game's identity are set
/// before. Whatever the run points the game's static faces at (remote configuration, ad network,
/// signal trace) they stop pointing at before it returns, however it ends.
int RunGame(const RunOptions& options);

} // namespace sightrun::app
