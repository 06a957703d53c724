#pragma once
// The runner's motion under a schedule of presses and releases, frame by frame as the game moves
// it, and the searches the level checker makes with it over a recorded obstacle timeline: the
// fastest schedule that reaches the finish untouched, and each obstacle's widest safe window.
//
// Schedules keep clear of god mode: a hold is let go before it could charge it, so the runner
// keeps its normal speeds and every obstacle counts. A level that can only be passed by smashing
// through in god mode therefore counts as impassable.

#include "app/ObstacleTimeline.h"

#include <vector>

namespace sightrun::app {

/// The runner's speeds as the game's settings give them.
struct RunnerTuning {
    float MoveSpeed = 100.0f;
    float StopSpeed = 0.0f;
    float RampSeconds = 0.25f;
    /// Road distance of an uninterrupted hold past which god mode starts.
    float GodModeDistance = 200.0f;
    float RoadLength = 0.0f;
    float DeltaTime = LevelPlay::FrameSeconds;

    /// The tuning of the game `play` runs, on the road it plays.
    static RunnerTuning Of(const LevelPlay& play, const ObstacleTimeline& timeline);
};

/// The runner as the game moves it: a press or release changes the speed linearly over the ramp,
/// one step per frame, and the road follower moves by the speed set before the frame.
struct RunnerMotion {
    float Position = 0.0f;
    float Speed = 0.0f;
    bool Holding = false;
    /// Where the current hold began, for the god-mode charge.
    float HoldFrom = 0.0f;
    bool Ramping = false;
    float RampFrom = 0.0f;
    float RampTo = 0.0f;
    float RampElapsed = 0.0f;

    /// Runs one frame with the finger down (`hold`) or up.
    void Advance(bool hold, const RunnerTuning& tuning);
};

/// A schedule: whether the finger is down in each frame from the first press on.
using Schedule = std::vector<bool>;

struct SearchResult {
    bool Found = false;
    Schedule Holds;
    /// The frame in which the runner crosses the finish.
    int FinishFrame = -1;
    /// The runner's position after each frame of `Holds`, as the motion predicts it.
    std::vector<float> Positions;
};

/// Beam search over press and release decisions every few frames, from the first press at
/// `start`: the earliest frame in which a runner kept `margin` clear of every obstacle crosses
/// `finish`. It gives up when no state has got further along for longer than any obstacle's cycle.
SearchResult SearchFastest(const ObstacleTimeline& timeline, const RunnerTuning& tuning, float start, float finish,
                           float margin);

/// Seconds of the longest stretch of moments at which a runner crossing `obstacle`'s reach at
/// move speed comes through with `margin` to spare, over the recorded frames.
float WidestWindow(const ObstacleTimeline& timeline, const RunnerTuning& tuning, int obstacle, float margin);

} // namespace sightrun::app
