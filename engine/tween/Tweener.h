#pragma once
// A tween of one value: the clock of `TweenCore` driving a plugin that knows how to read the start
// value, write an eased value and shift itself for incremental loops. Internal to engine/tween;
// include from .cpp files only (it brings the inline ease curves).
//
// A plugin provides: Capture() (read the start when the tween starts), Set(eased fraction),
// SetStart(), SetEnd() (exact end values), Increment() (one more incremental loop) and Restore()
// (undo the increments).

#include "engine/tween/EaseCurve.h"
#include "engine/tween/TweenCore.h"

#include <utility>

namespace eng::detail {

template <typename Plugin>
class Tweener final : public TweenCore {
public:
    explicit Tweener(Plugin plugin) : _plugin(std::move(plugin)) {}

    void Apply(double position) override
    {
        if (position + TimeTolerance >= LoopDuration()) {
            _plugin.SetEnd();
            return;
        }
        _plugin.Set(EaseCurve(EaseType, static_cast<float>(position * InverseDuration())));
    }

    /// Inlined into the manager's loop over tweens of this kind.
    [[gnu::always_inline]] void ApplyInside(double position) override
    {
        _plugin.Set(EaseCurveInside(EaseType, static_cast<float>(position * InverseDuration())));
    }

protected:
    void Startup() override { _plugin.Capture(); }

    void BeginNextLoop() override
    {
        if (Loop == LoopType::Incremental) {
            _plugin.Increment();
        }
    }

    void RewindValues() override
    {
        _plugin.Restore();
        _plugin.SetStart();
    }

private:
    Plugin _plugin;
};

} // namespace eng::detail
