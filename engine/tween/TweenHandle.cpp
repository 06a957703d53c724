/*
 * Forwards a handle's calls to the tween core it refers to, locking the weak reference for each
 * call so the core cannot be freed halfway through. Control calls go through one gate that turns
 * away killed and nested tweens. Settings and queries lock the core directly, so settings are
 * still written to a nested tween; make them before it joins a sequence. With the core gone,
 * queries return false or 0 and setters still return the handle, so chains keep working.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"

#include <algorithm>

namespace eng {

std::shared_ptr<detail::TweenCore> TweenHandle::Controllable(const char* action) const
{
    std::shared_ptr<detail::TweenCore> core = _core.lock();
    // Tested before the parent, so a killed tween inside a sequence is ignored without a warning.
    if (!core || core->IsKilled()) {
        return nullptr;
    }
    if (core->Parent() != nullptr) {
        Log::Warning("Tween inside a sequence cannot {} on its own; use the sequence", action);
        return nullptr;
    }
    return core;
}

void TweenHandle::Pause()
{
    if (auto core = Controllable("pause")) {
        core->SetPlaying(false);
    }
}

void TweenHandle::Play()
{
    if (auto core = Controllable("play")) {
        core->SetPlaying(true);
    }
}

void TweenHandle::Restart()
{
    if (auto core = Controllable("restart")) {
        core->Rewind();
        core->SetPlaying(true);
    }
}

void TweenHandle::Rewind()
{
    if (auto core = Controllable("rewind")) {
        core->Rewind();
        core->SetPlaying(false);
    }
}

void TweenHandle::Kill(bool complete)
{
    if (auto core = Controllable("be killed")) {
        core->Kill(complete);
    }
}

bool TweenHandle::IsActive() const
{
    const auto core = _core.lock();
    return core && core->IsAlive();
}

bool TweenHandle::IsPlaying() const
{
    const auto core = _core.lock();
    if (!core || !core->IsAlive() || core->IsComplete()) {
        return false;
    }
    // Only the outermost sequence's pause flag and completion decide from here: a tween inside a
    // paused sequence is not playing, whatever its own flag says.
    const detail::TweenCore* root = core.get();
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    return root->IsPlaying() && !root->IsComplete();
}

bool TweenHandle::IsComplete() const
{
    const auto core = _core.lock();
    return core && core->IsComplete();
}

int TweenHandle::CompletedLoops() const
{
    const auto core = _core.lock();
    return core ? core->CompletedLoops() : 0;
}

TweenHandle& TweenHandle::SetEase(Ease ease)
{
    if (auto core = Lock()) {
        core->SetEase(ease);
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type)
{
    if (auto core = Lock()) {
        // Any negative count becomes -1 and zero becomes 1: -5 gives -1, 0 gives 1, 3 stays 3.
        core->Loops = loops < 0 ? -1 : std::max(loops, 1);
        core->Loop = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds)
{
    if (auto core = Lock()) {
        // A negative delay becomes zero, so -0.5 starts without waiting.
        core->Delay = std::max(0.0, static_cast<double>(seconds));
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled)
{
    if (auto core = Lock()) {
        core->SetUnscaled(unscaled);
    }
    return *this;
}

TweenHandle& TweenHandle::SetAutoKill(bool autoKill)
{
    if (auto core = Lock()) {
        core->AutoKill = autoKill;
    }
    return *this;
}

TweenHandle& TweenHandle::SetLink(Object& object)
{
    if (auto core = Lock()) {
        // A tween holds one link, so a second call replaces the first. A linked tween also leaves
        // the inlined common step and takes the slow path on each update.
        core->SetLink(object);
    }
    return *this;
}

TweenHandle& TweenHandle::OnStart(TweenCallback callback)
{
    if (auto core = Lock()) {
        core->SetCallback(detail::TweenCore::OnStart, std::move(callback));
    }
    return *this;
}

TweenHandle& TweenHandle::OnStepComplete(TweenCallback callback)
{
    if (auto core = Lock()) {
        core->SetCallback(detail::TweenCore::OnStepComplete, std::move(callback));
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(TweenCallback callback)
{
    if (auto core = Lock()) {
        core->SetCallback(detail::TweenCore::OnComplete, std::move(callback));
    }
    return *this;
}

} // namespace eng
