/*
 * Links coroutine bodies to the scheduler. Each awaiter finds its routine's state through the
 * promise and queues it with a kind of wait, and the scheduler resumes it later. Handles hold the
 * state only weakly, so they never keep an ended routine alive.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <exception>

namespace eng {

void Routine::promise_type::unhandled_exception()
{
    try {
        // Rethrown to learn its type. Since nothing leaves this function, the coroutine reaches
        // its final suspend and Resume frees it as done.
        throw;
    } catch (const std::exception& e) {
        Log::Error("Routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

Routine::~Routine()
{
    if (_handle) {
        // Still set only when Release was not called, as for a routine that was created but never
        // started.
        _handle.destroy();
    }
}

void NextFrame::await_suspend(Routine::Handle handle) const
{
    // Start fills this pointer in before the first resume, so every wait finds it.
    RoutineState& state = *handle.promise().state;
    state.scheduler->Enqueue(state, RoutineWait::NextFrame, 0.0);
}

void NextFixedStep::await_suspend(Routine::Handle handle) const
{
    RoutineState& state = *handle.promise().state;
    state.scheduler->Enqueue(state, RoutineWait::NextFixedStep, 0.0);
}

void WaitSeconds::await_suspend(Routine::Handle handle) const
{
    RoutineState& state = *handle.promise().state;
    // Stored as a point on the scaled clock: a wait of 0.5 begun at 10.0 is due at 10.5.
    state.scheduler->Enqueue(state, RoutineWait::ScaledSeconds, Time::TimeSinceStart() + seconds);
}

void WaitRealtime::await_suspend(Routine::Handle handle) const
{
    RoutineState& state = *handle.promise().state;
    state.scheduler->Enqueue(state, RoutineWait::RealSeconds, Time::UnscaledTimeSinceStart() + seconds);
}

void RoutineHandle::Stop()
{
    if (const std::shared_ptr<RoutineState> state = _state.lock()) {
        RoutineScheduler::Stop(*state);
    }
}

bool RoutineHandle::IsRunning() const
{
    const std::shared_ptr<RoutineState> state = _state.lock();
    // The owner's list can keep an ended state alive, so a successful lock alone does not mean
    // running.
    return state && !state->finished;
}

RoutineHandle StartRoutine(Component& owner, Routine routine)
{
    return owner.GetWorld().Routines().Start(owner, std::move(routine));
}

} // namespace eng
