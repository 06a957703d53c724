#pragma once
// A tween of one value: the clock of `TweenCore` driving a plugin that knows how to read the start
// value, write an eased value and shift itself for incremental loops. Internal to engine/tween;
// include from .cpp files only (it brings the inline ease curves).
//
// A plugin provides: Capture(kept) (read the start when the tween starts), Set(eased fraction),
// SetStart(), SetEnd() (exact end values), Increment() (one more incremental loop) and
// Restore(kept) (undo the increments), with a `Kept` type for what only a restart needs.
//
// While the manager runs the tween, the plugin sits beside the clock in the pool's dense array (see
// TweenPool.h); the tween reaches it through `_plugin` wherever it is.

#include "engine/tween/EaseCurve.h"
#include "engine/tween/TweenCore.h"

#include <utility>

namespace eng::detail {

template <typename Plugin>
class Tweener final : public TweenCore {
public:
    /// What the pool keeps beside the clock.
    using Hot = Plugin;

    explicit Tweener(Plugin plugin, typename Plugin::Kept kept = {})
        : _ownPlugin(std::move(plugin)), _kept(std::move(kept))
    {}

    void Apply(double position) override
    {
        if (position + TimeTolerance >= LoopDuration()) {
            _plugin->SetEnd();
            return;
        }
        _plugin->Set(EaseCurve(GetEase(), static_cast<float>(position * InverseDuration())));
    }

    /// The common step of a tween inside a sequence.
    void ApplyInside(double position) override { ApplyInside(*_plugin, Clock(), position); }

    /// The same, reading only the pool's lane (the clock and the plugin beside it); inlined into
    /// the manager's loop over tweens of this kind.
    [[gnu::always_inline]] static void ApplyInside(Plugin& plugin, const TweenClock& clock, double position)
    {
        plugin.Set(EaseCurveInside(clock.ease, static_cast<float>(position * clock.inverseDuration)));
    }

    /// Hands the plugin to `place` in a pool's array and reads it there from now on.
    void MoveHotTo(Plugin& place)
    {
        if (&place != _plugin) {
            place = std::move(*_plugin);
            _plugin = &place;
        }
    }
    /// Reads the plugin at `place`, where it was moved to with its array.
    void RebindHot(Plugin& place) { _plugin = &place; }
    /// Takes the plugin back from a pool.
    void TakeHotHome() { MoveHotTo(_ownPlugin); }

protected:
    void Startup() override { _plugin->Capture(_kept); }

    void BeginNextLoop() override
    {
        if (Loop == LoopType::Incremental) {
            _plugin->Increment();
        }
    }

    void RewindValues() override
    {
        _plugin->Restore(_kept);
        _plugin->SetStart();
    }

private:
    Plugin _ownPlugin;
    Plugin* _plugin = &_ownPlugin; ///< `_ownPlugin`, or its place in the pool
    typename Plugin::Kept _kept;
};

} // namespace eng::detail
