#pragma once
// The engine's global uniform random generator. Seeded once at start-up (from the command line
// or the clock); tests seed it to get repeatable sequences.

#include <cstdint>

namespace eng {

class Random {
public:
    static void Seed(std::uint32_t seed);
    /// A seed taken from the clock, for runs that were not given one.
    static std::uint32_t SeedFromClock();

    /// A float in [min, max], both ends included.
    static float Range(float min, float max);
    /// An int in [min, max): the upper end is excluded; `min` when the range is empty.
    static int Range(int min, int max);
    /// A float in [0, 1], both ends included.
    static float Value();
};

/// A second sequence, seeded together with `Random`, for what only has to look random (particles).
/// Drawing from it never shifts the sequence the game plays by, so whether an effect is showing
/// cannot change how a seeded run plays.
class CosmeticRandom {
public:
    /// A float in [min, max], both ends included.
    static float Range(float min, float max);
    /// A float in [0, 1], both ends included.
    static float Value();
};

} // namespace eng
