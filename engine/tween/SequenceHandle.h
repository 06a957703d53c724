#pragma once
// A handle to a sequence: tweens and callbacks on one timeline, played, looped, paused and killed
// as one tween. Build it at once, before its first step:
//
//     SequenceHandle s = Tween::Sequence();
//     s.Append(Tween::LocalMoveX(jaw, 2.0f, 0.5f))
//         .Append(Tween::LocalMoveX(jaw, 0.0f, 0.3f).SetEase(Ease::OutBounce))
//         .AppendInterval(1.0f)
//         .SetLoops(-1);
//
// A tween added to a sequence leaves the manager: from then on only the sequence steps it.

#include "engine/tween/TweenHandle.h"

#include <memory>

namespace eng {

namespace detail {
class SequenceCore;
}

class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;

    /// Adds `tween` at the current end of the timeline.
    SequenceHandle& Append(const TweenHandle& tween);
    /// Adds `tween` at the start time of the tween added last, so the two run side by side.
    SequenceHandle& Join(const TweenHandle& tween);
    /// Adds `tween` at `seconds` into the timeline.
    SequenceHandle& Insert(float seconds, const TweenHandle& tween);
    /// Adds a wait of `seconds` at the end of the timeline.
    SequenceHandle& AppendInterval(float seconds);
    /// Calls `callback` when the playhead reaches the current end of the timeline.
    SequenceHandle& AppendCallback(TweenCallback callback);
    /// Calls `callback` when the playhead reaches `seconds`.
    SequenceHandle& InsertCallback(float seconds, TweenCallback callback);

    // The settings of `TweenHandle`, returning the sequence so building can go on.
    SequenceHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    SequenceHandle& SetDelay(float seconds);
    SequenceHandle& SetUnscaledTime(bool unscaled = true);
    SequenceHandle& SetAutoKill(bool autoKill);
    SequenceHandle& SetLink(Object& object);
    SequenceHandle& OnStart(TweenCallback callback);
    SequenceHandle& OnStepComplete(TweenCallback callback);
    SequenceHandle& OnComplete(TweenCallback callback);

private:
    friend class Tween;
    explicit SequenceHandle(std::weak_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}

    /// The sequence, if it can still take entries (alive and not yet stepped).
    std::shared_ptr<detail::SequenceCore> Building(const char* action) const;
    /// Places `tween` at `at`, after checking it may be nested here.
    void Place(double at, const TweenHandle& tween, const char* action);
};

} // namespace eng
