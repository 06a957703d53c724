/*
 * Owns the waiting routines and resumes them in the order they queued. Start runs a body to its
 * first wait, whose awaiter calls Enqueue from inside Resume; the Begin calls then fix how many
 * entries are due, and the Run calls resume them. A stopped routine loses its coroutine frame at
 * once or when it next suspends, but its state stays queued until its turn, where it is skipped.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

namespace eng {

RoutineScheduler::~RoutineScheduler()
{
    for (auto* queue : {&_nextFrame, &_nextFixedStep, &_timed}) {
        for (const StatePtr& state : *queue) {
            // An owner's list may still share the state, so dropping the queues alone would not
            // free the coroutine frame.
            Stop(*state);
        }
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine)
{
    // From here the coroutine belongs to this function, which is why the refusal below destroys it
    // by hand.
    Routine::Handle handle = routine.Release();
    if (!owner.IsActiveAndEnabled()) {
        Log::Warning("Routine not started: component on '{}' is not active", owner.Owner().Name());
        handle.destroy();
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = handle;
    state->owner = &owner;
    state->scheduler = this;
    // Must be set before Resume, because the first wait reaches the scheduler through it.
    handle.promise().state = state.get();

    // Forget routines of this owner that have ended, so the list stays as long as what runs.
    std::erase_if(owner._routines, [](const StatePtr& s) { return s->finished; });
    owner._routines.push_back(state);

    // A body that ends before any wait still yields a handle, which reads as not running.
    RoutineHandle result{state};
    Resume(*state);
    return result;
}

void RoutineScheduler::Enqueue(RoutineState& state, RoutineWait wait, double wakeAt)
{
    state.wait = wait;
    state.wakeAt = wakeAt;
    // The queue shares ownership, so the state survives even if its owner forgets it while it
    // waits.
    StatePtr shared = state.shared_from_this();
    switch (wait) {
    case RoutineWait::NextFrame: _nextFrame.push_back(std::move(shared)); break;
    case RoutineWait::NextFixedStep: _nextFixedStep.push_back(std::move(shared)); break;
    case RoutineWait::ScaledSeconds:
    case RoutineWait::RealSeconds: _timed.push_back(std::move(shared)); break;
    case RoutineWait::None: break;
    }
}

void RoutineScheduler::Resume(RoutineState& state)
{
    if (state.finished) {
        return;
    }
    state.wait = RoutineWait::None;
    // Tells Stop that the body is on the call stack, where destroying its frame would pull it from
    // under the running code.
    state.resuming = true;
    state.handle.resume();
    state.resuming = false;
    // Either the body stopped itself during this run, or it returned or threw.
    if (state.finished || state.handle.done()) {
        Finish(state);
    }
}

void RoutineScheduler::Finish(RoutineState& state)
{
    state.finished = true;
    if (state.handle) {
        // The handle is emptied before the frame is destroyed, so a second Finish finds nothing to
        // free.
        std::exchange(state.handle, {}).destroy();
    }
}

void RoutineScheduler::Stop(RoutineState& state)
{
    if (state.finished) {
        return;
    }
    // Set before the frame is freed, so a local whose destructor calls Stop again returns early.
    state.finished = true;
    if (!state.resuming) {
        Finish(state);
    }
}

void RoutineScheduler::BeginFrame()
{
    _dueNextFrame = _nextFrame.size();
}

void RoutineScheduler::BeginFixedStep()
{
    _dueNextFixedStep = _nextFixedStep.size();
}

void RoutineScheduler::RunQueue(std::vector<StatePtr>& queue, std::size_t due)
{
    // Only what was waiting when the frame (or fixed step) began is due: a wait begun since, by a
    // routine started this frame or by one resumed here, stays queued for the next one.
    due = std::min(due, queue.size());
    const auto dueEnd = queue.begin() + static_cast<std::ptrdiff_t>(due);
    // Resumed routines may push onto the queue, so the due ones are moved out first. With 5 queued
    // and 3 due, 3 run now and the other 2 move to the front for the next count.
    _running.assign(std::make_move_iterator(queue.begin()), std::make_move_iterator(dueEnd));
    queue.erase(queue.begin(), dueEnd);
    for (const StatePtr& state : _running) {
        Resume(*state);
    }
    _running.clear();
}

void RoutineScheduler::RunFixedStep()
{
    // The count is reset as it is taken, so a second run without a new BeginFixedStep resumes
    // nothing.
    RunQueue(_nextFixedStep, std::exchange(_dueNextFixedStep, 0));
}

void RoutineScheduler::RunFrame()
{
    RunQueue(_nextFrame, std::exchange(_dueNextFrame, 0));

    // Both clocks are read once, so every timed wait in this pass is judged against the same
    // moment.
    const double now = Time::TimeSinceStart();
    const double realNow = Time::UnscaledTimeSinceStart();
    // Leaves _timed empty to collect waits begun during the loop. They are first checked in the
    // next RunFrame, so even a wait of 0 seconds cannot loop within one frame.
    _running.swap(_timed);
    for (const StatePtr& state : _running) {
        if (state->finished) {
            continue;
        }
        const double clock = state->wait == RoutineWait::RealSeconds ? realNow : now;
        if (clock >= state->wakeAt) {
            Resume(*state);
        } else {
            _timed.push_back(state);
        }
    }
    _running.clear();
}

std::size_t RoutineScheduler::WaitingCount() const
{
    auto live = [](const std::vector<StatePtr>& queue) {
        // Stopped routines stay queued until their turn and must not be counted.
        return std::count_if(queue.begin(), queue.end(), [](const StatePtr& s) { return !s->finished; });
    };
    return static_cast<std::size_t>(live(_nextFrame) + live(_nextFixedStep) + live(_timed));
}

} // namespace eng
