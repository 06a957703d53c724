#pragma once
// The world's part that resumes waiting routines at their points of the frame.

#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace eng {

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);

    /// Marks the routines now waiting for the next frame as due in the frame that begins; a wait
    /// begun later in that frame lasts until the frame after.
    void BeginFrame();
    /// The same for the routines waiting for a fixed step, as each fixed step begins.
    void BeginFixedStep();
    /// Resumes the routines that were waiting for a fixed step when it began.
    void RunFixedStep();
    /// Resumes the routines that were waiting for the next frame when it began, and those whose
    /// timed wait is over.
    void RunFrame();

    /// Ends a routine; a routine that stops itself while running is freed once it suspends.
    static void Stop(RoutineState& state);

    void Enqueue(RoutineState& state, RoutineWait wait, double wakeAt);

    std::size_t WaitingCount() const;

private:
    using StatePtr = std::shared_ptr<RoutineState>;

    static void Resume(RoutineState& state);
    static void Finish(RoutineState& state);

    void RunQueue(std::vector<StatePtr>& queue, std::size_t due);

    std::vector<StatePtr> _nextFrame;
    std::vector<StatePtr> _nextFixedStep;
    std::vector<StatePtr> _timed;
    std::vector<StatePtr> _running;    // scratch: the queue being resumed
    std::size_t _dueNextFrame = 0;     // leading entries of _nextFrame due in this frame
    std::size_t _dueNextFixedStep = 0; // leading entries of _nextFixedStep due in this fixed step
};

} // namespace eng
