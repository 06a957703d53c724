#pragma once
// A seedable pseudo-random generator whose sequence depends only on its seed: Knuth's
// subtractive generator (Numerical Recipes' ran3), modulus 2^31 - 1, a lag table of 55 entries.
// Independent of the engine's global generator, so one owner can replay its draws.

#include "engine/math/Math.h"

#include <array>
#include <cstdint>

namespace sightrun {

class CRandom {
public:
    /// Seeded with the system's millisecond tick count (cut to 32 bits, may be negative).
    CRandom();
    explicit CRandom(std::int32_t seed);

    /// The seed last set.
    std::int32_t Seed() const { return _seed; }
    /// Restarts the sequence for `seed`.
    void SetSeed(std::int32_t seed);

    /// The next raw draw, in [0, 2147483646].
    std::int32_t InternalSample();
    /// The same as `InternalSample`.
    std::int32_t Next() { return InternalSample(); }
    /// A double in [0, 1).
    double Sample();
    /// The same as `Sample`.
    double NextDouble() { return Sample(); }
    /// Sample() × maxValue, truncated toward zero; a negative maxValue is not rejected.
    std::int32_t Next(std::int32_t maxValue);
    /// An int in [minValue, maxValue); with minValue > maxValue the result lies in
    /// (maxValue, minValue]. Ranges wider than 2^31 - 1 draw twice.
    std::int32_t Range(std::int32_t minValue, std::int32_t maxValue);
    /// A float from `min` towards `max`: Sample() × (max − min) + min.
    float Range(float min, float max);
    /// A double in [0, 1) made of two draws, for ranges wider than one draw covers.
    double GetSampleForLargeRange();

    /// Each axis an independent draw of the engine's global generator between the two corners
    /// (both ends included); no CRandom state is used.
    static eng::Vec3 Range(const eng::Vec3& min, const eng::Vec3& max);

private:
    std::int32_t _seed = 0;
    std::array<std::int32_t, 56> _seedArray{}; // entry 0 is never used
    std::int32_t _inext = 0;
    std::int32_t _inextp = 0;
};

} // namespace sightrun
