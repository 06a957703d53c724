#pragma once
// Draws one of several items with probabilities proportional to their weights. Fill it once per
// decision (after construction or `Reset`), then draw as often as needed; drawing allocates
// nothing and returns a reference into the table.

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "utility/SceneExt.h"

#include <cmath>
#include <map>

namespace sightrun {

template <typename T>
class WeightedProbabilityTable {
public:
    /// Entries by running total of the weights, ascending.
    using Entries = std::map<float, T>;

    WeightedProbabilityTable() = default;

    /// Adds `obj` with weight `chance`. A weight of 0 adds nothing (the item could never be
    /// drawn); a negative or not-a-number weight is refused with a warning, since it would move
    /// the running totals backwards and shift every later item's chance.
    void AddChanceFor(float chance, T obj)
    {
        if (chance == 0.0f) {
            return;
        }
        if (!(chance > 0.0f) || !std::isfinite(chance)) {
            eng::Log::Warning("{}weight {} refused: weights must be positive",
                              SceneExt::TypeLogName<WeightedProbabilityTable>(), chance);
            return;
        }
        _totalSum += chance;
        _sortedProbabilities.emplace(_totalSum, std::move(obj));
    }

    /// An item drawn with probability weight / total, using the engine's global generator; the
    /// default T for an empty table.
    const T& GetRandomItem() const { return GetItemFor(eng::Random::Range(0.0f, _totalSum)); }

    /// The item a draw of `x` (in [0, total]) picks: the first whose running total is >= x; the
    /// default T when none is.
    const T& GetItemFor(float x) const
    {
        const auto found = _sortedProbabilities.lower_bound(x);
        return found == _sortedProbabilities.end() ? Default() : found->second;
    }

    /// The entries in ascending key order.
    const Entries& Probabilities() const { return _sortedProbabilities; }
    /// The sum of the weights added since construction or the last `Reset`.
    float TotalSum() const { return _totalSum; }

    /// Empties the table.
    void Reset()
    {
        _sortedProbabilities.clear();
        _totalSum = 0.0f;
    }

private:
    static const T& Default()
    {
        static const T empty{};
        return empty;
    }

    Entries _sortedProbabilities;
    float _totalSum = 0.0f;
};

} // namespace sightrun
