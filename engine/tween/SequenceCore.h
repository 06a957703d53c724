#pragma once
// A timeline of tweens and callbacks played as one tween. Internal to engine/tween; game code
// builds it through `SequenceHandle`.
//
// Each entry starts at a fixed time of the timeline; entries run in time order. A nested tween reads its start values
// when the playhead first reaches it, so an appended move starts from where the previous one ended. A restarted loop
// rewinds the nested tweens last to first, which puts back the values they had when the sequence first reached them.
// Incremental loops are not offered for sequences: they restart. The sequence's own timeline always runs linear; its
// entries have their own eases.

#include "engine/tween/TweenCore.h"

#include <memory>
#include <vector>

namespace eng::detail {

class SequenceCore final : public TweenCore {
public:
    /// Nothing of its own beside the clock in the pool's array.
    struct Hot {};

    SequenceCore();
    ~SequenceCore() override;

    /// Places `tween` at `at` seconds of the timeline; the sequence owns it from now on.
    void Insert(double at, std::shared_ptr<TweenCore> tween);
    /// Calls `callback` when the playhead reaches `at`.
    void InsertCallback(double at, TweenCallback callback);
    /// Makes the timeline at least `until` seconds long.
    void Extend(double until);

    /// Where the last tween was placed (`Join` puts the next one there).
    double LastInsertAt() const { return _lastInsertAt; }
    bool IsEmpty() const { return _entries.empty(); }

    void Apply(double position) override;
    void ApplyInside(double position) override { Apply(position); }

    // Nothing to hand to the pool beside the clock.
    void MoveHotTo(Hot&) {}
    void RebindHot(Hot&) {}
    void TakeHotHome() {}

protected:
    void BeginNextLoop() override { RewindValues(); }
    void RewindValues() override;

private:
    struct Entry {
        double at = 0.0;
        std::shared_ptr<TweenCore> tween; ///< null for a callback
        TweenCallback callback;
    };

    void Place(Entry entry);

    std::vector<Entry> _entries; ///< in time order
    double _playhead = -1.0;     ///< below 0 until the current loop's first step
    double _lastInsertAt = 0.0;
};

} // namespace eng::detail
