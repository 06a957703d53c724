#pragma once
// The clock of one tween or sequence: delay, loops, pause, completion and the callbacks, shared by
// every kind of tween. Internal to engine/tween; game code holds `TweenHandle`s.
//
// Time is kept in double seconds so that a long tween fed with float frame deltas still ends on
// the frame it should; an end reached within `TimeTolerance` counts as reached.

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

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

class TweenCore {
public:
    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    /// Advances the tween by `seconds` of its own time (the frame's, or its sequence's).
    /// Inline for the common case, a step inside a loop; the rest is `UpdateSlow`. With `Kind`
    /// the final type of the tween, that case runs without a virtual call (the manager's pools).
    template <typename Kind = TweenCore>
    void Update(double seconds)
    {
        // The common case in one test: started, not over, writing into a live target (or into
        // none), no link to watch.
        const unsigned state = _flags & (Killed | Complete | DelayDone | HasTarget | HasLink);
        if ((state == (DelayDone | HasTarget) && IsLive(_target)) || state == DelayDone) {
            const double position = _position + seconds;
            if (position < _insideUntil) {
                _position = position;
                if constexpr (std::is_same_v<Kind, TweenCore>) {
                    ApplyInside(position);
                } else {
                    static_cast<Kind*>(this)->Kind::ApplyInside(position);
                }
                return;
            }
        }
        UpdateSlow(seconds);
    }

    /// True when the manager steps it: alive, playing, not complete and not inside a sequence.
    bool IsSteppedByManager() const { return (_flags & (Killed | Complete | Paused | Nested)) == 0; }
    /// True once the manager should forget it: killed, or handed to a sequence.
    bool IsDroppedByManager() const { return (_flags & (Killed | Nested)) != 0; }

    /// Ends the tween; with `complete` it first jumps to its end and runs its completion.
    void Kill(bool complete);
    /// Back to the state before its first step (start values applied if it had started).
    void Rewind();

    void SetPlaying(bool playing) { SetFlag(Paused, !playing); }

    bool IsKilled() const { return (_flags & Killed) != 0; }
    bool IsPlaying() const { return (_flags & Paused) == 0; }
    bool IsComplete() const { return (_flags & Complete) != 0; }
    bool IsStarted() const { return (_flags & Started) != 0; }
    int CompletedLoops() const { return _completedLoops; }
    /// Delay plus every loop; endless tweens report one loop.
    double TotalDuration() const;
    /// Seconds consumed so far, delay included.
    double Elapsed() const
    {
        return (_flags & DelayDone) != 0 ? Delay + _duration * _completedLoops + _position : _delayElapsed;
    }
    /// True while this tween and every sequence it sits in are alive.
    bool IsAlive() const;
    /// False once the object it writes into, or its link, is destroyed or being destroyed.
    bool TargetsAlive() const
    {
        // A target being destroyed this frame is still in memory, but it is leaving: stop writing.
        return ((_flags & HasTarget) == 0 || IsLive(_target)) && ((_flags & HasLink) == 0 || IsLive(_link));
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
        _target = Ref<Object>(&target);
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
        _inverseDuration = _duration > 0.0 ? 1.0 / _duration : 0.0;
        _insideUntil = _duration - TimeTolerance;
    }

    /// Counts every tween killed or handed to a sequence, so the manager knows when to sweep.
    static std::uint64_t DropCount() { return s_dropCount; }

    void SetCallback(int which, TweenCallback callback);

    // Settings, written through the handles (`EaseType` and `Unscaled` are with the hot state).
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
    double InverseDuration() const { return _inverseDuration; }

    /// Calls `callback`, logging instead of passing on what it throws.
    static void Invoke(const TweenCallback& callback);
    void Fire(CallbackSlot slot);
    /// The target or link is gone: this tween and the sequences holding it die without callbacks.
    void LoseTarget();

private:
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
    bool Has(Flag flag) const { return (_flags & flag) != 0; }
    void SetFlag(Flag flag, bool on)
    {
        if (on && (flag & (Killed | Nested)) != 0 && (_flags & flag) == 0) {
            ++s_dropCount;
        }
        _flags = static_cast<std::uint16_t>(on ? (_flags | flag) : (_flags & ~flag));
    }
    void UpdateSlow(double seconds);
    void Advance(double seconds);

    static inline std::uint64_t s_dropCount = 0;

    // Cold state: read on loop ends, starts, kills and by handles.
    int _completedLoops = 0;
    double _duration = 0.0;
    double _delayElapsed = 0.0; ///< seconds waited so far, until the delay is over
    Ref<Object> _link;
    SequenceCore* _parent = nullptr;
    std::unique_ptr<TweenCallback[]> _callbacks; ///< allocated on the first callback set

public:
    // Hot state last, so that it sits next to the kind's own data, which follows in memory: the
    // frame step reads these (and nothing above) for every running tween.
    Ease EaseType = DefaultEase; ///< a setting
    bool Unscaled = false;       ///< a setting

private:
    std::uint16_t _flags = 0;
    double _position = 0.0;               ///< within the current loop
    double _insideUntil = -TimeTolerance; ///< positions below this are short of the loop's end
    double _inverseDuration = 0.0;
    Ref<Object> _target;
};

} // namespace detail
} // namespace eng
