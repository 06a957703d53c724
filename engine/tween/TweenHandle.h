#pragma once
// The game's grip on a running tween. A handle is a weak reference: copying it is cheap, and it
// stays safe to use after its tween has completed or been killed (it then reports inactive and
// every call does nothing). Settings chain: `Tween::LocalMove(t, p, 0.25f).SetEase(Ease::Linear)`.
//
// Settings take effect best before the tween's first step, and must be made before the tween is
// added to a sequence (the sequence places it by its length at that moment). A tween inside a
// sequence is controlled through its sequence: pausing, playing or killing it alone is refused.

#include "engine/tween/TweenCore.h"

#include <memory>

namespace eng {

class Object;
class SequenceHandle;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    /// Stops the clock where it is; `Play` goes on from there.
    void Pause();
    /// Resumes a paused tween; does nothing to a completed or killed one.
    void Play();
    /// Back to the start values and playing again (the delay is waited again). A tween that
    /// completed with auto-kill on is gone; keep it with `SetAutoKill(false)` to restart it.
    void Restart();
    /// Back to the start values, paused.
    void Rewind();
    /// Ends the tween. With `complete` it first jumps to its end values and runs its completion;
    /// without, it stays where it is and nothing more is called.
    void Kill(bool complete = false);

    /// True from creation until it is killed or, with auto-kill (the default), completes.
    bool IsActive() const;
    /// True while active, not paused and not complete.
    bool IsPlaying() const;
    /// True once its last loop has ended (seen only when auto-kill is off, or by a sequence).
    bool IsComplete() const;
    /// Loops finished so far.
    int CompletedLoops() const;

    /// The curve of each loop; OutQuad unless set. A sequence's own timeline ignores it.
    TweenHandle& SetEase(Ease ease);
    /// `loops` loops in all; -1 repeats without end (inside a sequence, once).
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Seconds to wait before the start values are read and the clock starts.
    TweenHandle& SetDelay(float seconds);
    /// With true the tween runs on real time, untouched by the time scale.
    TweenHandle& SetUnscaledTime(bool unscaled = true);
    /// With false a completed tween stays (complete) until killed, so it can be restarted.
    TweenHandle& SetAutoKill(bool autoKill);
    /// Ties the tween to `object` as well: once it is destroyed the tween dies, uncompleted.
    TweenHandle& SetLink(Object& object);
    /// Runs once, when the delay is over and the start values have been read.
    TweenHandle& OnStart(TweenCallback callback);
    /// Runs at the end of every loop.
    TweenHandle& OnStepComplete(TweenCallback callback);
    /// Runs when the last loop ends, or on `Kill(true)`; never when the tween is killed otherwise
    /// or dies with its target.
    TweenHandle& OnComplete(TweenCallback callback);

protected:
    std::shared_ptr<detail::TweenCore> Lock() const { return _core.lock(); }

private:
    friend class SequenceHandle;

    /// The tween, if it is alive and not inside a sequence; else null (with a warning for the
    /// nested case, naming `action`).
    std::shared_ptr<detail::TweenCore> Controllable(const char* action) const;

    std::weak_ptr<detail::TweenCore> _core;
};

} // namespace eng
