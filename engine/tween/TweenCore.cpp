/*
 * Runs the life of a tween: delay, start, loops, completion, kill and rewind. UpdateSlow waits out
 * the delay and starts the tween, then Advance moves the clock and calls Apply, FinishLoop and
 * BeginNextLoop, which do the actual work on values. Callbacks run in the middle of this and may
 * kill or rewind the tween, so the flags are read again before going on.
 */
#include "engine/tween/TweenCore.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <exception>

namespace eng::detail {

// The delay counts once, not per loop: a delay of 1 with three loops of 0.5 gives 2.5. Endless
// tweens count as one loop.
double TweenCore::TotalDuration() const
{
    return Delay + _duration * std::max(Loops, 1);
}

// Killing a sequence does not flag its nested tweens at once, so the parents have to be asked too.
bool TweenCore::IsAlive() const
{
    for (const TweenCore* core = this; core != nullptr; core = core->_parent) {
        if (core->IsKilled()) {
            return false;
        }
    }
    return true;
}

// The array is made on first use, so a tween without callbacks pays only for a pointer. Setting a
// slot again replaces its callback.
void TweenCore::SetCallback(int which, TweenCallback callback)
{
    if (!_callbacks) {
        _callbacks = std::make_unique<TweenCallback[]>(CallbackCount);
    }
    _callbacks[which] = std::move(callback);
}

void TweenCore::Invoke(const TweenCallback& callback)
{
    if (!callback) {
        return;
    }
    // A callback is the game's code run from inside the tween update: one that throws is logged
    // and dropped, so that the tweens after it in this update still run.
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error("Tween callback threw: {}", e.what());
    } catch (...) {
        Log::Error("Tween callback threw an unknown exception");
    }
}

void TweenCore::Fire(CallbackSlot slot)
{
    if (_callbacks) {
        Invoke(_callbacks[slot]);
    }
}

// Kills the sequences around the tween as well, without any completion callback.
void TweenCore::LoseTarget()
{
    for (TweenCore* core = this; core != nullptr; core = core->_parent) {
        core->SetFlag(Killed, true);
    }
}

void TweenCore::UpdateSlow(double seconds)
{
    if (IsKilled() || IsComplete()) {
        return;
    }
    if (!TargetsAlive()) {
        LoseTarget();
        return;
    }
    if (!Has(DelayDone)) {
        _delayElapsed += seconds;
        if (_delayElapsed + TimeTolerance < Delay) {
            return;
        }
        SetFlag(DelayDone, true);
        // Time beyond the delay is played at once: with a delay of 1.0, 0.95 waited and a step of
        // 0.1, 0.05 goes to Advance.
        seconds = std::max(0.0, _delayElapsed - Delay);
        // Rewind clears DelayDone but not Started, so a rewound tween waits again without
        // repeating Startup and OnStart.
        if (!Has(Started)) {
            SetFlag(Started, true);
            Startup();
            Fire(OnStart);
            if (IsKilled()) {
                return;
            }
        }
    }
    Advance(seconds);
}

// One step may finish several loops. With loops of 0.5, a position of 0.4 and a step of 0.7, the
// position goes 1.1, 0.6, 0.1: two loops finish and the third is applied at 0.1.
void TweenCore::Advance(double seconds)
{
    _clock->position += seconds;
    while (true) {
        if (_clock->position + TimeTolerance < _duration) {
            Apply(std::max(_clock->position, 0.0));
            return;
        }
        FinishLoop();
        if (IsKilled()) {
            return;
        }
        ++_completedLoops;
        Fire(OnStepComplete);
        if (IsKilled()) {
            return;
        }
        if (Loops >= 0 && _completedLoops >= std::max(Loops, 1)) {
            // Set before OnComplete fires, so that a rewind inside the callback can clear it
            // again. Nested tweens are not auto-killed, as the sequence may need them for its next
            // loop.
            SetFlag(Complete, true);
            _clock->position = _duration;
            Fire(OnComplete);
            // The completion may have restarted it; only a tween still complete is dropped.
            if (AutoKill && _parent == nullptr && IsComplete()) {
                SetFlag(Killed, true);
            }
            return;
        }
        // The tolerance can finish a loop slightly early, which would leave a tiny negative
        // position.
        _clock->position = std::max(0.0, _clock->position - _duration);
        BeginNextLoop();
        if (IsKilled() || (_duration <= TimeTolerance && Loops < 0)) {
            return; // an endless loop of no length runs once per step, not for ever
        }
    }
}

// Without `complete` the values stay where they are. With it, an unstarted tween is started first,
// so that it has a start value to finish from; OnStepComplete is not fired for skipped loops.
void TweenCore::Kill(bool complete)
{
    if (IsKilled()) {
        return;
    }
    if (complete && !IsComplete()) {
        if (!TargetsAlive()) {
            LoseTarget();
            return;
        }
        SetFlag(DelayDone, true);
        if (!Has(Started)) {
            SetFlag(Started, true);
            Startup();
            Fire(OnStart);
        }
        if (Loop == LoopType::Incremental) {
            // Incremental loops end where the last one would: run through the ones left.
            for (; Loops > 0 && _completedLoops + 1 < Loops; ++_completedLoops) {
                // With 5 loops and 1 completed this runs three times, leaving FinishLoop to end
                // the fifth. Endless tweens skip it and end with the current loop.
                BeginNextLoop();
            }
        }
        if (IsKilled()) {
            return;
        }
        FinishLoop();
        if (IsKilled()) {
            return;
        }
        SetFlag(Complete, true);
        _clock->position = _duration;
        Fire(OnComplete);
    }
    SetFlag(Killed, true);
}

// Values are put back only if the tween has started, as before that it has written none. Killed is
// left as it is, so rewinding does not revive a tween.
void TweenCore::Rewind()
{
    if (Has(Started)) {
        if (!TargetsAlive()) {
            LoseTarget();
            return;
        }
        RewindValues();
    }
    _delayElapsed = 0.0;
    _clock->position = 0.0;
    _completedLoops = 0;
    SetFlag(Complete, false);
    SetFlag(DelayDone, false);
}

} // namespace eng::detail
