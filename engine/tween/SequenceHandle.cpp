/*
 * Builds a sequence's timeline through a weak handle and vets what goes into it. Calls that add
 * entries get the core from Building, which yields it only until playing has begun; those that add
 * tweens then go through Place, which refuses unsuitable ones with a warning. The settings only
 * forward to TweenHandle.
 */
#include "engine/tween/SequenceHandle.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"

#include <algorithm>

namespace eng {

// Null without a warning when the sequence is gone, or when it or a sequence around it was killed;
// a sequence that has already played logs `action` instead.
std::shared_ptr<detail::SequenceCore> SequenceHandle::Building(const char* action) const
{
    std::shared_ptr<detail::TweenCore> core = Lock();
    if (!core || !core->IsAlive()) {
        return nullptr;
    }
    if (core->IsStarted() || core->Elapsed() > 0.0) {
        Log::Warning("Sequence already playing; {} ignored", action);
        return nullptr;
    }
    // The cast is unchecked: it relies on Tween::Sequence wrapping nothing but a SequenceCore.
    return std::static_pointer_cast<detail::SequenceCore>(core);
}

void SequenceHandle::Place(double at, const TweenHandle& tween, const char* action)
{
    const std::shared_ptr<detail::SequenceCore> sequence = Building(action);
    if (!sequence) {
        return;
    }
    std::shared_ptr<detail::TweenCore> nested = tween.Lock();
    const char* refusal = nullptr;
    // The null test must come first, as the branches after it dereference `nested`.
    if (!nested || nested->IsKilled()) {
        refusal = "it is no longer active";
    } else if (nested->Parent() != nullptr) {
        refusal = "it is already in a sequence";
    } else if (nested->IsStarted() || nested->Elapsed() > 0.0) {
        refusal = "it has already started";
    } else {
        // `nested` has no parent here, so it can only match this sequence or the outermost one
        // around it. Accepting it would make the ownership and the updates circular.
        for (const detail::TweenCore* up = sequence.get(); up != nullptr; up = up->Parent()) {
            if (up == nested.get()) {
                refusal = "a sequence cannot hold itself";
                break;
            }
        }
    }
    if (refusal != nullptr) {
        Log::Warning("Tween not added to the sequence ({}): {}", action, refusal);
        return;
    }
    sequence->Insert(at, std::move(nested));
}

// The current length is the start time: after a 0.5 s tween, a 0.3 s one is placed at 0.5 and the
// timeline grows to 0.8.
SequenceHandle& SequenceHandle::Append(const TweenHandle& tween)
{
    if (const auto sequence = Building("Append")) {
        Place(sequence->LoopDuration(), tween, "Append");
    }
    return *this;
}

// Callbacks and intervals do not move the join point, so a tween joined after them still starts
// with the last tween placed. In a sequence without tweens that point is 0.
SequenceHandle& SequenceHandle::Join(const TweenHandle& tween)
{
    if (const auto sequence = Building("Join")) {
        Place(sequence->LastInsertAt(), tween, "Join");
    }
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float seconds, const TweenHandle& tween)
{
    Place(std::max(0.0, static_cast<double>(seconds)), tween, "Insert");
    return *this;
}

// Stores no entry, only lengthens the timeline, so a wait at the very end also delays the next
// loop. Negative waits count as 0.
SequenceHandle& SequenceHandle::AppendInterval(float seconds)
{
    if (const auto sequence = Building("AppendInterval")) {
        sequence->Extend(sequence->LoopDuration() + std::max(0.0, static_cast<double>(seconds)));
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(TweenCallback callback)
{
    if (const auto sequence = Building("AppendCallback")) {
        sequence->InsertCallback(sequence->LoopDuration(), std::move(callback));
    }
    return *this;
}

// A time past the current end lengthens the timeline up to the callback.
SequenceHandle& SequenceHandle::InsertCallback(float seconds, TweenCallback callback)
{
    if (const auto sequence = Building("InsertCallback")) {
        sequence->InsertCallback(std::max(0.0, static_cast<double>(seconds)), std::move(callback));
    }
    return *this;
}

SequenceHandle& SequenceHandle::SetLoops(int loops, LoopType type)
{
    // The base name must be spelled out here and in the setters below; unqualified, each would
    // call itself for ever.
    TweenHandle::SetLoops(loops, type);
    return *this;
}

SequenceHandle& SequenceHandle::SetDelay(float seconds)
{
    TweenHandle::SetDelay(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::SetUnscaledTime(bool unscaled)
{
    TweenHandle::SetUnscaledTime(unscaled);
    return *this;
}

SequenceHandle& SequenceHandle::SetAutoKill(bool autoKill)
{
    TweenHandle::SetAutoKill(autoKill);
    return *this;
}

SequenceHandle& SequenceHandle::SetLink(Object& object)
{
    TweenHandle::SetLink(object);
    return *this;
}

SequenceHandle& SequenceHandle::OnStart(TweenCallback callback)
{
    TweenHandle::OnStart(std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::OnStepComplete(TweenCallback callback)
{
    TweenHandle::OnStepComplete(std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::OnComplete(TweenCallback callback)
{
    TweenHandle::OnComplete(std::move(callback));
    return *this;
}

} // namespace eng
