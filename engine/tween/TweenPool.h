#pragma once
// The manager keeps running tweens in one pool per kind (per final tween type), so that its
// frame step is a tight loop over tweens of one type, with the common step inlined rather than
// a virtual call per tween. Tweens of one kind run in the order they were created; kinds run in
// the order they first appeared. Internal to engine/tween.

#include "engine/tween/TweenCore.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace eng::detail {

class TweenPoolBase {
public:
    virtual ~TweenPoolBase() = default;

    /// Steps every tween of the pool present when it begins; drops killed and nested ones after.
    virtual void Step(float scaledSeconds, float unscaledSeconds) = 0;
    /// Drops killed and nested tweens (never during a step).
    virtual void Compact() = 0;
    /// The pool's tweens, as their common base, in order.
    virtual void Collect(std::vector<std::shared_ptr<TweenCore>>& out) const = 0;
    /// Tweens the manager still runs.
    virtual std::size_t LiveCount() const = 0;
    /// Forgets every tween (moved into `out`, to be freed by the caller).
    virtual void TakeAll(std::vector<std::shared_ptr<TweenCore>>& out) = 0;
};

template <typename Kind>
class TweenPool final : public TweenPoolBase {
public:
    void Add(std::shared_ptr<Kind> tween) { _tweens.push_back(std::move(tween)); }

    void Step(float scaledSeconds, float unscaledSeconds) override
    {
        // By index up to the count at the start: callbacks may add tweens (stepped next frame),
        // which can move the list; the tweens themselves stay where they are.
        const std::size_t count = _tweens.size();
        for (std::size_t i = 0; i < count; ++i) {
            Kind& tween = *_tweens[i];
            if (tween.IsSteppedByManager()) {
                tween.template Update<Kind>(tween.Unscaled ? unscaledSeconds : scaledSeconds);
            }
        }
        // Sweep only when some tween (of any kind) was killed or nested since the last sweep,
        // or tweens were added: no per-tween test on the common path.
        if (TweenCore::DropCount() != _sweptAt || _tweens.size() != count) {
            Compact();
        }
    }

    void Compact() override
    {
        std::erase_if(_tweens, [](const std::shared_ptr<Kind>& tween) { return tween->IsDroppedByManager(); });
        _sweptAt = TweenCore::DropCount();
    }

    void Collect(std::vector<std::shared_ptr<TweenCore>>& out) const override
    {
        out.insert(out.end(), _tweens.begin(), _tweens.end());
    }

    std::size_t LiveCount() const override
    {
        std::size_t live = 0;
        for (const auto& tween : _tweens) {
            live += tween->IsDroppedByManager() ? 0 : 1;
        }
        return live;
    }

    void TakeAll(std::vector<std::shared_ptr<TweenCore>>& out) override
    {
        out.insert(out.end(), std::make_move_iterator(_tweens.begin()), std::make_move_iterator(_tweens.end()));
        _tweens.clear();
    }

private:
    std::vector<std::shared_ptr<Kind>> _tweens;
    std::uint64_t _sweptAt = 0;
};

/// The manager's pools, one per kind, created on first use and kept for the program's life
/// (only their tweens are cleared).
std::vector<std::unique_ptr<TweenPoolBase>>& TweenPools();
/// Makes sure the current world steps the manager; called before each registration.
void PrepareToRegister();

template <typename Kind>
TweenPool<Kind>& PoolOf()
{
    static TweenPool<Kind>* const pool = [] {
        auto created = std::make_unique<TweenPool<Kind>>();
        TweenPool<Kind>* raw = created.get();
        TweenPools().push_back(std::move(created));
        return raw;
    }();
    return *pool;
}

/// Hands a new top-level tween to the manager.
template <typename Kind>
void RegisterTween(std::shared_ptr<Kind> tween)
{
    PrepareToRegister();
    PoolOf<Kind>().Add(std::move(tween));
}

} // namespace eng::detail
