#pragma once
// Ready-made timed sequences, started on a component and ended with it (see eng::Routine).

#include "engine/core/Routine.h"

#include <functional>

namespace eng {
class Component;
}

namespace sightrun {

class SequenceUtils {
public:
    SequenceUtils() = delete;

    /// Waits `time` seconds of scaled game time on `owner`, then runs `done`.
    static eng::RoutineHandle StartWaiting(eng::Component& owner, float time, std::function<void()> done);
    /// Counts `time` down in steps of `increment` seconds: after each step runs `step` with the
    /// time elapsed (`countUp`) or remaining, and at the end runs `done`. An increment that is not
    /// positive would never finish; it counts the whole time as one step instead.
    static eng::RoutineHandle StartWaiting(eng::Component& owner, float time, std::function<void()> done,
                                           float increment, std::function<void(float)> step, bool countUp);
};

} // namespace sightrun
