#pragma once
// Shared wait objects for routines, so that common waits read as words:
//     co_await Wait::HalfSecond;

#include "engine/core/Routine.h"

namespace sightrun {

struct Wait {
    /// Waits of scaled time: 0.1, 0.25, 0.5 and 1 second.
    static constexpr eng::WaitSeconds PointOneSecond{0.1f};
    static constexpr eng::WaitSeconds QuarterOfSecond{0.25f};
    static constexpr eng::WaitSeconds HalfSecond{0.5f};
    static constexpr eng::WaitSeconds OneSecond{1.0f};
    /// Resumes at the next fixed step.
    static constexpr eng::NextFixedStep ForFixedUpdate{};
    /// Resumes in the next frame's routine step: the frame loop has no later point in a frame
    /// at which routines run.
    static constexpr eng::NextFrame ForEndOfFrame{};
};

} // namespace sightrun
