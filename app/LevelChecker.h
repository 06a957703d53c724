#pragma once
// `sightrun --check-levels`: every level of the level list played headless with the game's own
// code and physics, under schedules of presses and releases searched for over its obstacles.
// For each level it says whether it can be passed, the fastest completion found (seconds from
// the first press to the finish line), each obstacle's widest safe window, and a difficulty
// score built from those windows; it writes all of it to `levels-report.json`.
//
// A level counts as passable only once the schedule found has been played in the game from the
// level's start and crossed the finish untouched; the search's own prediction is not enough.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sightrun::app {

struct ObstacleCheck {
    std::string Name;
    /// Road distance past the start point.
    float Distance = 0.0f;
    /// Seconds of the longest stretch of moments at which a runner at move speed passes it.
    float WidestWindowSeconds = 0.0f;
};

struct LevelCheck {
    int Index = 0; ///< 0-based, in the level list
    std::string Id;
    bool Passable = false;
    /// Seconds from the first press to crossing the finish line; negative when not passable.
    float FastestSeconds = -1.0f;
    /// Road distance from the start point to the finish line.
    float FinishDistance = 0.0f;
    /// The clearance the passing schedule kept from every obstacle (road units).
    float Margin = 0.0f;
    std::vector<ObstacleCheck> Obstacles;
    /// The narrowest of the obstacles' widest windows and whose it is (none without obstacles).
    float TightestWindowSeconds = -1.0f;
    std::string TightestObstacle;
    /// The sum over obstacles of 1 / widest window (each window at least 0.05 s): every obstacle
    /// adds to it, the tighter the more.
    float Difficulty = 0.0f;
    /// Why the level could not be judged at all; empty when it was.
    std::string Problem;
};

struct CheckOptions {
    std::filesystem::path ReportDir = ".";
    std::uint32_t Seed = 1;
};

/// Checks level `index` of the list (0-based) with the obstacles' random phases drawn from `seed`.
LevelCheck CheckLevel(int index, std::uint32_t seed);

/// Checks every level of the list, prints a line for each and writes `levels-report.json` into
/// `options.ReportDir`. Returns the exit code: 0 when every level can be passed, 1 when one
/// cannot, or the list or the report cannot be had (logged).
int CheckLevels(const CheckOptions& options);

/// The report as JSON text.
std::string ReportJson(const std::vector<LevelCheck>& levels, std::uint32_t seed);

} // namespace sightrun::app
