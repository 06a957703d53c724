#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <utility>

namespace eng::detail {

SequenceCore::SequenceCore()
{
    SetEase(Ease::Linear);
}

SequenceCore::~SequenceCore()
{
    // A handle may still lock a nested tween for a moment; it must not reach back to us.
    for (Entry& entry : _entries) {
        if (entry.tween) {
            entry.tween->SetParent(nullptr);
            entry.tween->Kill(false);
        }
    }
}

void SequenceCore::Insert(double at, std::shared_ptr<TweenCore> tween)
{
    at = std::max(at, 0.0);
    if (tween->Loops < 0) {
        tween->Loops = 1; // an endless tween would never let the sequence end
    }
    tween->SetParent(this);
    Extend(at + tween->TotalDuration());
    _lastInsertAt = at;
    Place(Entry{at, std::move(tween), {}});
}

void SequenceCore::InsertCallback(double at, TweenCallback callback)
{
    at = std::max(at, 0.0);
    Extend(at);
    Place(Entry{at, nullptr, std::move(callback)});
}

void SequenceCore::Place(Entry entry)
{
    // Kept in time order (ties in the order added), so that a frame passing several entries
    // runs them as the timeline has them.
    const auto after = std::upper_bound(_entries.begin(), _entries.end(), entry.at,
                                        [](double at, const Entry& other) { return at < other.at; });
    _entries.insert(after, std::move(entry));
}

void SequenceCore::Extend(double until)
{
    SetLoopDuration(std::max(LoopDuration(), until));
}

void SequenceCore::Apply(double position)
{
    const double from = _playhead;
    _playhead = position;
    // By index: a callback may not add entries to a running sequence, but it may kill it.
    for (std::size_t i = 0; i < _entries.size() && !IsKilled(); ++i) {
        Entry& entry = _entries[i];
        if (!entry.tween) {
            if (from < entry.at && entry.at <= position + TimeTolerance) {
                Invoke(entry.callback);
            }
            continue;
        }
        TweenCore& tween = *entry.tween;
        if (position + TimeTolerance < entry.at || tween.IsComplete()) {
            // Not playing now, but the sequence still dies with what its tweens write into.
            if (!tween.TargetsAlive()) {
                LoseTarget();
            }
            continue;
        }
        tween.Update(std::max(0.0, position - entry.at) - tween.Elapsed());
    }
}

void SequenceCore::RewindValues()
{
    for (auto it = _entries.rbegin(); it != _entries.rend() && !IsKilled(); ++it) {
        if (it->tween && (it->tween->IsStarted() || it->tween->Elapsed() > 0.0)) {
            it->tween->Rewind();
        }
    }
    _playhead = -1.0;
}

} // namespace eng::detail
