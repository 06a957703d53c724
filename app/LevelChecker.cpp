/*
 * Judges levels by search and then by proof: a first play records how the obstacles move, a search
 * over that recording proposes a schedule of holds, and a second play runs the schedule in the
 * real game. CheckLevel does this for one level and measures the widest window at each obstacle,
 * from which Score derives the difficulty. CheckLevels walks the list, prints a line per level and
 * writes the text ReportJson builds. The plays share the game's static state, so one must be
 * destroyed before the next is built.
 */
#include "app/LevelChecker.h"

#include "app/LevelPlay.h"
#include "app/ObstacleTimeline.h"
#include "app/PrintLine.h"
#include "app/ScheduleSearch.h"
#include "engine/core/Log.h"
#include "settings/GameSettings.h"
#include "settings/Settings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

namespace sightrun::app {
namespace {

/// Clearances tried in turn (road units): the first schedule found is played in the game, and a
/// knock-out there sends the search back with a wider one.
constexpr float Margins[] = {0.1f, 0.15f, 0.2f, 0.25f, 0.5f};
/// Seconds of obstacle motion recorded: room to wait out every obstacle several times over.
constexpr float LeastRecordedSeconds = 30.0f;
constexpr float MostRecordedSeconds = 90.0f;
constexpr float RecordedRunsOfTheRoad = 4.0f;
/// The narrowest window the difficulty score divides by.
constexpr float NarrowestScoredWindow = 0.05f;

/// Plays `holds` in the game from the level's start; true when the runner reaches the finish
/// untouched by the schedule's last frame.
bool PlaysThrough(int index, std::uint32_t seed, const Schedule& holds, const std::vector<float>& expected)
{
    // A new play with the same seed starts from the same obstacle phases as the recorded one, so
    // the schedule meets the motion it was searched against.
    LevelPlay play(index, seed);
    if (!play.Ready()) {
        return false;
    }
    float worst = 0.0f;
    for (std::size_t k = 0; k < holds.size(); ++k) {
        const bool hold = holds[k];
        play.Step(hold);
        worst = std::max(worst, std::abs(play.Position() - expected[k]));
        // Checked after every frame, so a knock-out ends the play at once; holds left over after
        // the finish are not played either.
        if (play.State() == PlayerController::State::Destroy) {
            return false;
        }
        if (play.State() == PlayerController::State::Finish) {
            return true;
        }
    }
    return false;
}

// Adds up the difficulty and finds the tightest window. Call it once per check, because Difficulty
// accumulates onto what is there.
void Score(LevelCheck& check)
{
    for (const ObstacleCheck& obstacle : check.Obstacles) {
        // A 0.5 s window adds 2. A window of 0.01 s or of 0 is raised to 0.05 s and adds 20, so
        // the division never meets a zero.
        check.Difficulty += 1.0f / std::max(obstacle.WidestWindowSeconds, NarrowestScoredWindow);
        // A negative value means no obstacle has been seen yet. The strict comparison lets the
        // first of equal windows stand, which is the nearer one after CheckLevel's sort.
        if (check.TightestWindowSeconds < 0.0f || obstacle.WidestWindowSeconds < check.TightestWindowSeconds) {
            check.TightestWindowSeconds = obstacle.WidestWindowSeconds;
            check.TightestObstacle = obstacle.Name;
        }
    }
}

/// `value` to `places` decimals, as a double, so that the report reads 5.733 and not 5.7330003.
double Rounded(float value, int places)
{
    // With places 3, 5.7330003 becomes 5733.0003, rounds to 5733 and divides back to 5.733.
    const double scale = std::pow(10.0, places);
    return std::round(static_cast<double>(value) * scale) / scale;
}

} // namespace

LevelCheck CheckLevel(int index, std::uint32_t seed)
{
    LevelCheck check;
    check.Index = index;
    std::optional<ObstacleTimeline> timeline;
    RunnerTuning tuning;
    float start = 0.0f;
    float finish = 0.0f;
    {
        // This play lives only for the block: it supplies the distances, the recording and the
        // tuning, and is gone before PlaysThrough builds its own on the same static state.
        LevelPlay play(index, seed);
        if (!play.Ready()) {
            check.Problem = play.Problem();
            return check;
        }
        check.Id = play.LevelId();
        start = play.StartDistance();
        finish = play.FinishDistance();
        check.FinishDistance = finish - start;
        const float runSeconds =
            (finish - start) / std::max(Settings::CurrentGameSettings().PlayerParameters.MoveSpeed, 1.0f);
        // A 100-unit road at speed 5 takes 20 s, so 80 s are recorded. A 5 s run would give 20 s
        // and is raised to 30; a 25 s run is cut from 100 s to 90.
        const float seconds = std::clamp(runSeconds * RecordedRunsOfTheRoad, LeastRecordedSeconds, MostRecordedSeconds);
        timeline.emplace(ObstacleTimeline::Record(play, static_cast<int>(seconds / LevelPlay::FrameSeconds)));
        tuning = RunnerTuning::Of(play, *timeline);
    }

    for (const float margin : Margins) {
        const SearchResult found = SearchFastest(*timeline, tuning, start, finish, margin);
        if (!found.Found) {
            break; // a wider clearance finds nothing either
        }
        if (PlaysThrough(index, seed, found.Holds, found.Positions)) {
            check.Passable = true;
            check.Margin = margin;
            // Frames count from 0, so finishing in frame 299 means 300 frames have run, which is 5
            // s at 1/60 s each.
            check.FastestSeconds = static_cast<float>(found.FinishFrame + 1) * tuning.DeltaTime;
            break;
        }
    }
    for (std::size_t i = 0; i < timeline->Obstacles().size(); ++i) {
        const ObstacleTimeline::Obstacle& obstacle = timeline->Obstacles()[i];
        // Windows are measured at the smallest clearance, whichever one the level passed with, so
        // the scores of different levels compare. Impassable levels get them too.
        check.Obstacles.push_back({obstacle.Name, obstacle.Distance - start,
                                   WidestWindow(*timeline, tuning, static_cast<int>(i), Margins[0])});
    }
    std::sort(check.Obstacles.begin(), check.Obstacles.end(),
              [](const ObstacleCheck& a, const ObstacleCheck& b) { return a.Distance < b.Distance; });
    Score(check);
    return check;
}

std::string ReportJson(const std::vector<LevelCheck>& levels, std::uint32_t seed)
{
    nlohmann::ordered_json report;
    report["seed"] = seed;
    report["levels"] = nlohmann::ordered_json::array();
    for (const LevelCheck& level : levels) {
        nlohmann::ordered_json entry;
        entry["level"] = level.Index + 1;
        entry["id"] = level.Id;
        entry["passable"] = level.Passable;
        entry["fastestSeconds"] =
            level.Passable ? nlohmann::ordered_json(Rounded(level.FastestSeconds, 3)) : nlohmann::ordered_json(nullptr);
        entry["finishDistance"] = Rounded(level.FinishDistance, 2);
        entry["margin"] = Rounded(level.Margin, 2);
        entry["tightestWindowSeconds"] = level.TightestWindowSeconds >= 0.0f
                                             ? nlohmann::ordered_json(Rounded(level.TightestWindowSeconds, 3))
                                             : nlohmann::ordered_json(nullptr);
        entry["tightestObstacle"] = level.TightestObstacle;
        entry["difficulty"] = Rounded(level.Difficulty, 3);
        entry["obstacles"] = nlohmann::ordered_json::array();
        for (const ObstacleCheck& obstacle : level.Obstacles) {
            entry["obstacles"].push_back({{"name", obstacle.Name},
                                          {"distance", Rounded(obstacle.Distance, 2)},
                                          {"widestWindowSeconds", Rounded(obstacle.WidestWindowSeconds, 3)}});
        }
        if (!level.Problem.empty()) {
            entry["problem"] = level.Problem;
        }
        report["levels"].push_back(std::move(entry));
    }
    return report.dump(2) + "\n";
}

int CheckLevels(const CheckOptions& options)
{
    int count = 0;
    {
        // Level 0 is loaded just to learn the list's length; if it cannot be made ready, the check
        // ends here without a report.
        const LevelPlay probe(0, options.Seed);
        if (!probe.Ready()) {
            eng::Log::Error("Cannot check the levels: {}", probe.Problem());
            return 1;
        }
        count = probe.LevelCount();
    }
    std::vector<LevelCheck> levels;
    bool allPassable = true;
    for (int index = 0; index < count; ++index) {
        LevelCheck check = CheckLevel(index, options.Seed);
        // A level with a Problem keeps Passable false, so it also turns the exit code to 1, while
        // the remaining levels are still checked.
        allPassable = allPassable && check.Passable;
        if (!check.Problem.empty()) {
            PrintLine(stdout, fmt::format("level {} cannot be checked: {}", index + 1, check.Problem));
        } else if (check.Passable) {
            PrintLine(stdout, fmt::format("level {} ({}): passable in {:.2f} s; tightest window {:.2f} s ({}); "
                                          "difficulty {:.2f}",
                                          index + 1, check.Id, check.FastestSeconds,
                                          std::max(check.TightestWindowSeconds, 0.0f),
                                          check.TightestObstacle.empty() ? "no obstacles" : check.TightestObstacle,
                                          check.Difficulty));
        } else {
            PrintLine(stdout, fmt::format("level {} ({}): NOT passable; tightest window {:.2f} s ({})", index + 1,
                                          check.Id, std::max(check.TightestWindowSeconds, 0.0f),
                                          check.TightestObstacle.empty() ? "no obstacles" : check.TightestObstacle));
        }
        levels.push_back(std::move(check));
    }
    const std::filesystem::path path = options.ReportDir / "levels-report.json";
    std::ofstream out(path, std::ios::trunc);
    out << ReportJson(levels, options.Seed);
    // Closing flushes the buffer, so the one test below catches a failed open, write or flush. The
    // directory itself is not created here.
    out.close();
    if (!out) {
        eng::Log::Error("Cannot write the level report '{}'", path.string());
        return 1;
    }
    PrintLine(stdout,
              fmt::format("sightrun: checked {} level(s), {} passable; report in '{}'", levels.size(),
                          std::count_if(levels.begin(), levels.end(), [](const LevelCheck& l) { return l.Passable; }),
                          path.string()));
    return allPassable ? 0 : 1;
}

} // namespace sightrun::app
