#include "app/ScheduleSearch.h"

#include "engine/path/PathFollower.h"
#include "settings/GameSettings.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace sightrun::app {
namespace {

/// Frames between two decisions of the search (a twentieth of a second).
constexpr int DecisionFrames = 3;
/// States kept per frame.
constexpr std::size_t BeamWidth = 3000;
/// Road units short of the god-mode charge at which a hold is let go at the latest.
constexpr float GodModeSafety = 10.0f;
/// Seconds without any state getting further along after which the search gives up: longer
/// than any obstacle's cycle, so whatever blocks the way then blocks it for good.
constexpr float StuckSeconds = 12.0f;
/// Road units a state must gain on the furthest so far to count as getting further.
constexpr float Progress = 0.5f;
/// The buckets two states must share to count as the same.
constexpr float PositionBucket = 0.2f;
constexpr float SpeedBucket = 2.0f;
constexpr float ChargeBucket = 10.0f;
/// Whether a speed change begun by a touch takes its first step already in the frame that saw
/// the touch (the routine's first wait ends at that frame's routine phase).
constexpr bool RampStepsInTouchFrame = false;

/// A change of the finger in the schedule: from `Frame` on, held or not; `Parent` is the change
/// before it (-1 for the first press).
struct Change {
    int Parent = -1;
    int Frame = 0;
    bool Hold = true;
};

struct State {
    RunnerMotion Motion;
    int Change = 0;
};

std::uint64_t KeyOf(const RunnerMotion& motion)
{
    const auto bucket = [](float value, float size) {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::floor(value / size)) & 0xfffff);
    };
    const float charge = motion.Holding ? motion.Position - motion.HoldFrom : 0.0f;
    return (bucket(motion.Position, PositionBucket) << 40U) | (bucket(motion.Speed, SpeedBucket) << 20U) |
           (bucket(charge, ChargeBucket) << 1U) | (motion.Holding ? 1U : 0U);
}

/// Keeps the states furthest along and, of the rest, an even spread, `BeamWidth` in all.
void Thin(std::vector<State>& states)
{
    if (states.size() <= BeamWidth) {
        return;
    }
    std::sort(states.begin(), states.end(),
              [](const State& a, const State& b) { return a.Motion.Position > b.Motion.Position; });
    const std::size_t ahead = BeamWidth / 2;
    const std::size_t rest = states.size() - ahead;
    const std::size_t spread = BeamWidth - ahead;
    std::vector<State> kept(states.begin(), states.begin() + static_cast<std::ptrdiff_t>(ahead));
    for (std::size_t i = 0; i < spread; ++i) {
        kept.push_back(states[ahead + i * rest / spread]);
    }
    states.swap(kept);
}

SearchResult Rebuild(const std::vector<Change>& changes, int last, int finishFrame, const RunnerTuning& tuning,
                     float start)
{
    SearchResult result;
    result.Found = true;
    result.FinishFrame = finishFrame;
    result.Holds.assign(static_cast<std::size_t>(finishFrame) + 1, false);
    std::vector<const Change*> path;
    for (int at = last; at >= 0; at = changes[static_cast<std::size_t>(at)].Parent) {
        path.push_back(&changes[static_cast<std::size_t>(at)]);
    }
    std::reverse(path.begin(), path.end());
    for (std::size_t i = 0; i < path.size(); ++i) {
        const int end = i + 1 < path.size() ? path[i + 1]->Frame : finishFrame + 1;
        for (int frame = path[i]->Frame; frame < end; ++frame) {
            result.Holds[static_cast<std::size_t>(frame)] = path[i]->Hold;
        }
    }
    RunnerMotion motion;
    motion.Position = start;
    motion.Speed = tuning.StopSpeed;
    for (const bool hold : result.Holds) {
        motion.Advance(hold, tuning);
        result.Positions.push_back(motion.Position);
    }
    return result;
}

} // namespace

RunnerTuning RunnerTuning::Of(const LevelPlay& play, const ObstacleTimeline& timeline)
{
    RunnerTuning tuning;
    const GameSettings& settings = Settings::CurrentGameSettings();
    tuning.MoveSpeed = settings.PlayerParameters.MoveSpeed;
    tuning.StopSpeed = settings.PlayerParameters.StopSpeed;
    tuning.RampSeconds = settings.PlayerParameters.ChangeSpeedDuration;
    tuning.GodModeDistance = settings.GodModeParameters.DistanceToBegin;
    tuning.RoadLength = play.Runner().PathFollower()->Road() ? timeline.RoadLength() : 0.0f;
    tuning.DeltaTime = timeline.DeltaTime();
    return tuning;
}

void RunnerMotion::Advance(bool hold, const RunnerTuning& tuning)
{
    const auto stepRamp = [&] {
        if (RampElapsed < tuning.RampSeconds) {
            Speed = RampFrom + (RampTo - RampFrom) * (RampElapsed / tuning.RampSeconds);
            RampElapsed += tuning.DeltaTime;
        } else {
            Speed = RampTo;
            Ramping = false;
        }
    };
    bool touched = false;
    if (hold != Holding) {
        Holding = hold;
        if (hold) {
            HoldFrom = Position;
        }
        Ramping = true;
        RampFrom = Speed;
        RampTo = hold ? tuning.MoveSpeed : tuning.StopSpeed;
        RampElapsed = 0.0f;
        stepRamp();
        touched = true;
    }
    if (Speed != 0.0f) {
        const float from = std::clamp(Position, 0.0f, tuning.RoadLength);
        Position = std::clamp(from + Speed * tuning.DeltaTime, 0.0f, tuning.RoadLength);
    }
    if (Ramping && (!touched || RampStepsInTouchFrame)) {
        stepRamp();
    }
}

SearchResult SearchFastest(const ObstacleTimeline& timeline, const RunnerTuning& tuning, float start, float finish,
                           float margin)
{
    std::vector<Change> changes{{-1, 0, true}};
    RunnerMotion first;
    first.Position = start;
    first.Speed = tuning.StopSpeed;
    first.Advance(true, tuning);
    std::vector<State> states;
    if (!timeline.Touches(0, start, first.Position, margin)) {
        states.push_back({first, 0});
    }
    std::vector<State> next;
    std::unordered_set<std::uint64_t> seen;
    const int stuckFrames = static_cast<int>(StuckSeconds / tuning.DeltaTime);
    float furthest = start;
    int furthestFrame = 0;
    for (int frame = 1; frame < timeline.FrameCount() && !states.empty() && frame - furthestFrame <= stuckFrames;
         ++frame) {
        next.clear();
        seen.clear();
        const bool decides = frame % DecisionFrames == 0;
        for (const State& state : states) {
            for (const bool toggle : {false, true}) {
                if (toggle && !decides) {
                    continue;
                }
                RunnerMotion motion = state.Motion;
                const float from = motion.Position;
                const bool hold = toggle != motion.Holding;
                motion.Advance(hold, tuning);
                if (motion.Holding && motion.Position - motion.HoldFrom > tuning.GodModeDistance - GodModeSafety) {
                    continue;
                }
                if (timeline.Touches(frame, from, motion.Position, margin)) {
                    continue;
                }
                int change = state.Change;
                if (toggle) {
                    changes.push_back({state.Change, frame, hold});
                    change = static_cast<int>(changes.size()) - 1;
                }
                if (from < finish && finish <= motion.Position) {
                    return Rebuild(changes, change, frame, tuning, start);
                }
                if (seen.insert(KeyOf(motion)).second) {
                    next.push_back({motion, change});
                }
                if (motion.Position > furthest + Progress) {
                    furthest = motion.Position;
                    furthestFrame = frame;
                }
            }
        }
        Thin(next);
        states.swap(next);
    }
    return {};
}

float WidestWindow(const ObstacleTimeline& timeline, const RunnerTuning& tuning, int obstacle, float margin)
{
    const ObstacleTimeline::Obstacle& target = timeline.Obstacles()[static_cast<std::size_t>(obstacle)];
    const float step = tuning.MoveSpeed * tuning.DeltaTime;
    if (step <= 0.0f) {
        return 0.0f;
    }
    const int crossing = static_cast<int>(std::ceil((target.ReachHigh - target.ReachLow) / step));
    int longest = 0;
    int current = 0;
    for (int begin = 0; begin + crossing < timeline.FrameCount(); ++begin) {
        bool clear = true;
        for (int i = 0; i <= crossing && clear; ++i) {
            const float to = target.ReachLow + step * static_cast<float>(i);
            const float from = i == 0 ? to : to - step;
            clear = !timeline.Touches(begin + i, from, to, margin, obstacle);
        }
        current = clear ? current + 1 : 0;
        longest = std::max(longest, current);
    }
    return static_cast<float>(longest) * tuning.DeltaTime;
}

} // namespace sightrun::app
