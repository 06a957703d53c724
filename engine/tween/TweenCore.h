#pragma once
// The clock of one tween or sequence: delay, loops, pause, completion and the callbacks, shared by
// every kind of tween. Internal to engine/tween; game code holds `TweenHandle`s.
//
// Time is kept in double seconds so that a long tween fed with float frame deltas still ends on
// the frame it should; an end reached within `TimeTolerance` counts as reached.
//
// The state the frame step reads (the `TweenClock`) lives apart from the rest: while the manager
// runs a tween, its pool keeps the clock in a dense array, so the step walks that array instead of
// reaching into each tween; a tween outside a pool keeps its clock in itself.

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace eng {

/// How a tween with more than one loop starts each new loop.
enum class LoopType {
    Restart,     ///< from its start values again
    Incremental, ///< from where the last loop ended, going as far again
};

using TweenCallback = std::function<void()>;

namespace detail {

class SequenceCore;

inline constexpr double TimeTolerance = 1e-6;

template <typename Kind>
class TweenPool;

/// What the frame step reads of every running tween, kept together.
struct TweenClock {
    std::uint16_t flags = 0;
    bool unscaled = false;               ///< a setting
    Ease ease = DefaultEase;             ///< a setting
    double position = 0.0;               ///< within the current loop
    double insideUntil = -TimeTolerance; ///< positions below this are short of the loop's end
    double inverseDuration = 0.0;
    Ref<Object> target;
};

class TweenCore {
public:
    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    /// Advances the tween by `seconds` of its own time (the frame's, or its sequence's).
    /// Inline for the common case, a step inside a loop; the rest is `UpdateSlow`. The manager's
    /// pools run the same common case on their lanes (TweenPool.h).
    void Update(double seconds)
    {
        TweenClock& clock = *_clock;
        if (CanStepInside(clock)) {
            const double position = clock.position + seconds;
            if (position < clock.insideUntil) {
                clock.position = position;
                ApplyInside(position);
                return;
            }
        }
        UpdateSlow(seconds);
    }

    /// True when the manager steps it: alive, playing, not complete and not inside a sequence.
    bool IsSteppedByManager() const { return (_clock->flags & (Killed | Complete | Paused | Nested)) == 0; }
    /// True once the manager should forget it: killed, or handed to a sequence.
    bool IsDroppedByManager() const { return (_clock->flags & (Killed | Nested)) != 0; }

    /// Ends the tween; with `complete` it first jumps to its end and runs its completion.
    void Kill(bool complete);
    /// Back to the state before its first step (start values applied if it had started).
    void Rewind();

    void SetPlaying(bool playing) { SetFlag(Paused, !playing); }

    bool IsKilled() const { return (_clock->flags & Killed) != 0; }
    bool IsPlaying() const { return (_clock->flags & Paused) == 0; }
    bool IsComplete() const { return (_clock->flags & Complete) != 0; }
    bool IsStarted() const { return (_clock->flags & Started) != 0; }
    int CompletedLoops() const { return _completedLoops; }
    /// Delay plus every loop; endless tweens report one loop.
    double TotalDuration() const;
    /// Seconds consumed so far, delay included.
    double Elapsed() const
    {
        return (_clock->flags & DelayDone) != 0 ? Delay + _duration * _completedLoops + _clock->position
                                                : _delayElapsed;
    }
    /// True while this tween and every sequence it sits in are alive.
    bool IsAlive() const;
    /// False once the object it writes into, or its link, is destroyed or being destroyed.
    bool TargetsAlive() const
    {
        // A target being destroyed this frame is still in memory, but it is leaving: stop writing.
        return ((_clock->flags & HasTarget) == 0 || IsLive(_clock->target)) &&
               ((_clock->flags & HasLink) == 0 || IsLive(_link));
    }

    SequenceCore* Parent() const { return _parent; }
    void SetParent(SequenceCore* parent)
    {
        _parent = parent;
        SetFlag(Nested, parent != nullptr);
    }

    /// Ties the tween to the object it writes into (set by the factories).
    void SetTarget(Object& target)
    {
        _clock->target = Ref<Object>(&target);
        SetFlag(HasTarget, true);
    }
    /// Ties the tween to another object as well: it dies when either goes.
    void SetLink(Object& link)
    {
        _link = Ref<Object>(&link);
        SetFlag(HasLink, true);
    }

    /// Seconds of one loop.
    double LoopDuration() const { return _duration; }
    void SetLoopDuration(double seconds)
    {
        _duration = seconds > 0.0 ? seconds : 0.0;
        _clock->inverseDuration = _duration > 0.0 ? 1.0 / _duration : 0.0;
        _clock->insideUntil = _duration - TimeTolerance;
    }

    /// Counts every tween killed or handed to a sequence, so the manager knows when to sweep.
    static std::uint64_t DropCount() { return _dropCount; }

    void SetCallback(int which, TweenCallback callback);

    /// The curve of each loop.
    Ease GetEase() const { return _clock->ease; }
    void SetEase(Ease ease) { _clock->ease = ease; }
    /// True when it runs on real time.
    bool IsUnscaled() const { return _clock->unscaled; }
    void SetUnscaled(bool unscaled) { _clock->unscaled = unscaled; }

    // Settings, written through the handles (the ease and the time scale are with the clock).
    bool AutoKill = true;
    LoopType Loop = LoopType::Restart;
    int Loops = 1; ///< -1: without end
    double Delay = 0.0;

    enum CallbackSlot { OnStart, OnStepComplete, OnComplete, CallbackCount };

    /// Puts the values at `position` seconds into the current loop (0 to `LoopDuration()`).
    virtual void Apply(double position) = 0;
    /// The same for a position known to be short of the loop's end (the per-frame case).
    virtual void ApplyInside(double position) = 0;

protected:
    /// Reads the start values; called once, when the delay is over.
    virtual void Startup() {}
    /// Finishes the current loop; the default applies its end.
    virtual void FinishLoop() { Apply(_duration); }
    /// A loop has ended and another follows.
    virtual void BeginNextLoop() = 0;
    /// Undoes every loop so far and applies the start values; only called once started.
    virtual void RewindValues() = 0;

    /// 1 / `LoopDuration()`, or 0 for a loop of no length.
    double InverseDuration() const { return _clock->inverseDuration; }

    /// Hands the clock to `place` (a pool's array, or back to this tween's own) and reads it there
    /// from now on.
    void MoveClockTo(TweenClock& place)
    {
        if (&place != _clock) {
            place = std::move(*_clock);
            _clock = &place;
        }
    }
    /// The clock, wherever it is.
    const TweenClock& Clock() const { return *_clock; }
    /// Reads the clock at `place`, where it was moved to with its array.
    void RebindClock(TweenClock& place) { _clock = &place; }
    /// Takes the clock back from a pool.
    void TakeClockHome() { MoveClockTo(_ownClock); }

    /// Calls `callback`, logging instead of passing on what it throws.
    static void Invoke(const TweenCallback& callback);
    void Fire(CallbackSlot slot);
    /// The target or link is gone: this tween and the sequences holding it die without callbacks.
    void LoseTarget();

private:
    template <typename Kind>
    friend class TweenPool;

    enum Flag : std::uint16_t {
        Killed = 1 << 0,
        Complete = 1 << 1,
        Paused = 1 << 2,
        Nested = 1 << 3,
        Started = 1 << 4,
        DelayDone = 1 << 5,
        HasTarget = 1 << 6,
        HasLink = 1 << 7,
    };

    static bool IsLive(const Ref<Object>& ref)
    {
        const Object* object = ref.Get();
        return object != nullptr && !object->IsDestroying();
    }
    /// The common case in one test: started, not over, writing into a live target (or into
    /// none), no link to watch. Playing and outside a sequence are the caller's to know.
    [[gnu::always_inline]] static bool CanStepInside(const TweenClock& clock)
    {
        const unsigned state = clock.flags & (Killed | Complete | DelayDone | HasTarget | HasLink);
        return (state == (DelayDone | HasTarget) && IsLive(clock.target)) || state == DelayDone;
    }
    bool Has(Flag flag) const { return (_clock->flags & flag) != 0; }
    void SetFlag(Flag flag, bool on)
    {
        TweenClock& clock = *_clock;
        if (on && (flag & (Killed | Nested)) != 0 && (clock.flags & flag) == 0) {
            ++_dropCount;
        }
        clock.flags = static_cast<std::uint16_t>(on ? (clock.flags | flag) : (clock.flags & ~flag));
    }
    void UpdateSlow(double seconds);
    void Advance(double seconds);

    static inline std::uint64_t _dropCount = 0;

    // Cold state: read on loop ends, starts, kills and by handles.
    int _completedLoops = 0;
    double _duration = 0.0;
    double _delayElapsed = 0.0; ///< seconds waited so far, until the delay is over
    Ref<Object> _link;
    SequenceCore* _parent = nullptr;
    std::unique_ptr<TweenCallback[]> _callbacks; ///< allocated on the first callback set

    TweenClock _ownClock;
    TweenClock* _clock = &_ownClock; ///< `_ownClock`, or this tween's place in its pool
};

} // namespace detail
} // namespace eng
