/*
 * Draws repeatable numbers from a table of 55 lagged values. SetSeed fills and mixes the table;
 * InternalSample moves two cursors through it and overwrites one entry per draw, and the scalar
 * methods scale such draws to their range. Since each draw changes the shared table, the number
 * and order of calls decide all later results. Only the vector overload stands apart and leaves
 * this state alone.
 */
#include "utility/CRandom.h"

#include "engine/core/Random.h"

#include <chrono>
#include <limits>

namespace sightrun {
namespace {

constexpr std::int32_t RandomModulus = 2147483647; // 2^31 - 1
constexpr std::int32_t RandomSeedMix = 161803398;

// The generator's arithmetic wraps at 32 bits; unsigned arithmetic gives that without undefined
// behaviour.
std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t MillisecondTicks()
{
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

} // namespace

// Generators built within the same millisecond get the same seed and so the same sequence.
CRandom::CRandom() : CRandom(MillisecondTicks()) {}

CRandom::CRandom(std::int32_t seed)
{
    SetSeed(seed);
}

void CRandom::SetSeed(std::int32_t seed)
{
    _seed = seed;
    // Negating the smallest int would overflow, so it is mapped to the modulus. The sign is
    // dropped: seeds 5 and -5 give the same sequence.
    const std::int32_t s = seed == std::numeric_limits<std::int32_t>::min() ? RandomModulus : (seed < 0 ? -seed : seed);
    std::int32_t mj = RandomSeedMix - s;
    _seedArray[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i from 1 to 54 visits each slot from 1 to 54 once: 21, 42,
        // 8 and so on. Slot 55 was filled above.
        const int ii = (21 * i) % 55;
        _seedArray[ii] = mk;
        mk = mj - mk;
        if (mk < 0) {
            mk += RandomModulus;
        }
        mj = _seedArray[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            // Slot 55 may start negative (161803398 - 2147483647 = -1985680249), so subtracting it
            // can leave the 32-bit range; hence the wrapping form.
            _seedArray[i] = WrappingSubtract(_seedArray[i], _seedArray[1 + (i + 30) % 55]);
            if (_seedArray[i] < 0) {
                _seedArray[i] += RandomModulus;
            }
        }
    }
    // InternalSample advances before it reads, so the first draw uses entries 1 and 22. The
    // cursors keep this distance of 21 as they wrap from 55 to 1.
    _inext = 0;
    _inextp = 21;
}

std::int32_t CRandom::InternalSample()
{
    std::int32_t inext = _inext + 1;
    if (inext >= 56) {
        inext = 1;
    }
    std::int32_t inextp = _inextp + 1;
    if (inextp >= 56) {
        inextp = 1;
    }
    std::int32_t r = _seedArray[inext] - _seedArray[inextp];
    // Keeps the draw below the modulus, without which Sample could return 1. A negative difference
    // is folded back: -5 becomes 2147483642.
    if (r == RandomModulus) {
        --r;
    }
    if (r < 0) {
        r += RandomModulus;
    }
    _seedArray[inext] = r;
    _inext = inext;
    _inextp = inextp;
    return r;
}

double CRandom::Sample()
{
    return InternalSample() * (1.0 / RandomModulus);
}

std::int32_t CRandom::Next(std::int32_t maxValue)
{
    return static_cast<std::int32_t>(Sample() * maxValue);
}

double CRandom::GetSampleForLargeRange()
{
    std::int32_t a = InternalSample();
    // The second draw only picks the sign, so a lies within ±2147483646. Adding 2147483646 gives 0
    // to 4294967292, and the divisor is one more, which keeps the result below 1.
    if (InternalSample() % 2 == 0) {
        a = -a;
    }
    return (static_cast<double>(a) + 2147483646.0) / 4294967293.0;
}

std::int32_t CRandom::Range(std::int32_t minValue, std::int32_t maxValue)
{
    // Taken in 64 bits, because -2000000000 to 2000000000 spans 4000000000, more than an int
    // holds.
    const std::int64_t range = static_cast<std::int64_t>(maxValue) - minValue;
    if (range <= RandomModulus) {
        // Equal bounds return minValue but still use up a draw.
        return static_cast<std::int32_t>(Sample() * static_cast<double>(range)) + minValue;
    }
    return static_cast<std::int32_t>(static_cast<std::int64_t>(GetSampleForLargeRange() * static_cast<double>(range)) +
                                     minValue);
}

float CRandom::Range(float min, float max)
{
    const float span = max - min;
    return static_cast<float>(Sample() * span + min);
}

eng::Vec3 CRandom::Range(const eng::Vec3& min, const eng::Vec3& max)
{
    // Separate statements fix the order in which the global generator is used: x, y, z.
    const float x = eng::Random::Range(min.x, max.x);
    const float y = eng::Random::Range(min.y, max.y);
    const float z = eng::Random::Range(min.z, max.z);
    return {x, y, z};
}

} // namespace sightrun
