/*
 * Draws random numbers from two independent generators, one for play and one for effects, both
 * built on first use from the same constant, so runs that are never seeded repeat too.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <random>

namespace eng {
namespace {

std::mt19937& Generator()
{
    static std::mt19937 generator(5489u);
    return generator;
}

std::mt19937& CosmeticGenerator()
{
    static std::mt19937 generator(5489u);
    return generator;
}

/// 24 random bits over 2^24 - 1 steps, so that both 0 and 1 can come out exactly.
float UnitValue(std::mt19937& generator)
{
    constexpr float Steps = 16777215.0f;
    // The shift leaves 24 bits, which a float holds exactly, so the largest draw, 16777215,
    // divides to exactly 1.
    return static_cast<float>(generator() >> 8) / Steps;
}

} // namespace

void Random::Seed(std::uint32_t seed)
{
    Generator().seed(seed);
    CosmeticGenerator().seed(seed);
}

std::uint32_t Random::SeedFromClock()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

float Random::Value()
{
    return UnitValue(Generator());
}

float Random::Range(float min, float max)
{
    return min + (max - min) * Value();
}

int Random::Range(int min, int max)
{
    // Returns without drawing, so an empty range does not advance the sequence.
    if (max <= min) {
        return min;
    }
    // Widened first because max - min can overflow an int. For -3 and 4 the span is 7, the pick 0
    // to 6, the result -3 to 3.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    std::uniform_int_distribution<std::uint32_t> pick(0, span - 1);
    return static_cast<int>(static_cast<std::int64_t>(min) + pick(Generator()));
}

float CosmeticRandom::Value()
{
    return UnitValue(CosmeticGenerator());
}

float CosmeticRandom::Range(float min, float max)
{
    return min + (max - min) * Value();
}

} // namespace eng
