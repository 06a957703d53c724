#pragma once
// The manager keeps running tweens in one pool per kind (per final tween type), so that its
// frame step is a tight loop over tweens of one type, with the common step inlined rather than
// a virtual call per tween. Tweens of one kind run in the order they were created; kinds run in
// the order they first appeared. Internal to engine/tween.
//
// The pool keeps what the step reads of each tween (its clock and plugin) in dense lanes, in
// order, and owns the tweens themselves beside them; a tween that leaves the pool (killed, nested
// in a sequence, or dropped) takes that state back into itself.

#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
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
    void Add(std::shared_ptr<Kind> tween)
    {
        const std::size_t index = _owners.size();
        if (index == _chunks.size() * ChunkSize) {
            _chunks.push_back(std::make_unique<Chunk>());
        }
        Lane& lane = LaneAt(index);
        tween->MoveClockTo(lane.clock);
        tween->MoveHotTo(lane.hot);
        _owners.push_back(std::move(tween));
    }

    void Step(float scaledSeconds, float unscaledSeconds) override
    {
        using Core = TweenCore;
        // Up to the count at the start: callbacks may add tweens (stepped next frame). Lanes never
        // move while tweens run, only in `Compact`; the owners' list may, so it is read by index.
        const std::size_t count = _owners.size();
        for (std::size_t first = 0; first < count; first += ChunkSize) {
            Chunk& chunk = *_chunks[first / ChunkSize];
            const std::size_t inChunk = std::min(ChunkSize, count - first);
            for (std::size_t i = 0; i < inChunk; ++i) {
                Lane& lane = chunk[i];
                TweenClock& clock = lane.clock;
                if ((clock.flags & (Core::Killed | Core::Complete | Core::Paused | Core::Nested)) != 0) {
                    continue;
                }
                const double seconds = clock.unscaled ? unscaledSeconds : scaledSeconds;
                // The common step reads the lane only; anything else goes through the tween.
                if (Core::CanStepInside(clock)) {
                    const double position = clock.position + seconds;
                    if (position < clock.insideUntil) {
                        clock.position = position;
                        if constexpr (std::is_empty_v<typename Kind::Hot>) {
                            _owners[first + i]->Kind::ApplyInside(position);
                        } else {
                            Kind::ApplyInside(lane.hot, clock, position);
                        }
                        continue;
                    }
                }
                _owners[first + i]->UpdateSlow(seconds);
            }
        }
        // Sweep only when some tween (of any kind) was killed or nested since the last sweep,
        // or tweens were added: no per-tween test on the common path.
        if (TweenCore::DropCount() != _sweptAt || _owners.size() != count) {
            Compact();
        }
    }

    void Compact() override
    {
        // In order, closing the gaps: a dropped tween takes its state back before its lane is
        // reused; a kept one is read at its new lane from then on.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _owners.size(); ++i) {
            Kind& tween = *_owners[i];
            if (tween.IsDroppedByManager()) {
                tween.TakeClockHome();
                tween.TakeHotHome();
                continue;
            }
            if (kept != i) {
                Lane& from = LaneAt(i);
                Lane& to = LaneAt(kept);
                to.clock = std::move(from.clock);
                to.hot = std::move(from.hot);
                tween.RebindClock(to.clock);
                tween.RebindHot(to.hot);
                _owners[kept] = std::move(_owners[i]);
            }
            ++kept;
        }
        _owners.erase(_owners.begin() + static_cast<std::ptrdiff_t>(kept), _owners.end());
        // One spare chunk is kept for the next tweens; the rest of the tail is given back.
        const std::size_t needed = (kept + ChunkSize - 1) / ChunkSize + 1;
        if (_chunks.size() > needed) {
            _chunks.resize(needed);
        }
        _sweptAt = TweenCore::DropCount();
    }

    void Collect(std::vector<std::shared_ptr<TweenCore>>& out) const override
    {
        out.insert(out.end(), _owners.begin(), _owners.end());
    }

    std::size_t LiveCount() const override
    {
        std::size_t live = 0;
        for (const auto& tween : _owners) {
            live += tween->IsDroppedByManager() ? 0 : 1;
        }
        return live;
    }

    void TakeAll(std::vector<std::shared_ptr<TweenCore>>& out) override
    {
        for (const auto& tween : _owners) {
            tween->TakeClockHome();
            tween->TakeHotHome();
        }
        out.insert(out.end(), std::make_move_iterator(_owners.begin()), std::make_move_iterator(_owners.end()));
        _owners.clear();
        _chunks.clear();
    }

private:
    /// What the step reads of one tween: its clock and, for a tween of one value, its plugin.
    struct Lane {
        TweenClock clock;
        [[no_unique_address]] typename Kind::Hot hot;
    };
    static constexpr std::size_t ChunkSize = 64;
    using Chunk = std::array<Lane, ChunkSize>;

    Lane& LaneAt(std::size_t index) { return (*_chunks[index / ChunkSize])[index % ChunkSize]; }

    /// Lanes in fixed blocks, so that adding a tween never moves the others' (a plugin may be
    /// running when a callback adds one); lane i belongs to `_owners[i]`.
    std::vector<std::unique_ptr<Chunk>> _chunks;
    std::vector<std::shared_ptr<Kind>> _owners;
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
