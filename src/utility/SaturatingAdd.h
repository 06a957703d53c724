#pragma once
// Integer addition that stops at the ends of int instead of overflowing. Counters and balances of
// the player record use it: a stored record may hold any int, and one more level or coin reward
// must not wrap it around.

#include <limits>

namespace sightrun {

/// `value + amount`, or the largest (smallest) int when the sum would lie above (below) it.
constexpr int SaturatingAdd(int value, int amount)
{
    int sum = 0;
    if (__builtin_add_overflow(value, amount, &sum)) {
        return amount > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    return sum;
}

} // namespace sightrun
