// The game's random sequence and the effects' one: a seeded run plays the same draws whatever the
// effects drew meanwhile.

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

std::vector<float> Draws(int count, int cosmeticBetween)
{
    Random::Seed(42);
    std::vector<float> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(Random::Value());
        for (int j = 0; j < cosmeticBetween; ++j) {
            (void)CosmeticRandom::Value();
        }
    }
    return draws;
}

TEST(RandomTest, EffectsDrawingDoNotShiftTheGamesSequence)
{
    EXPECT_EQ(Draws(20, 0), Draws(20, 7));
}

TEST(RandomTest, SeedingRepeatsTheEffectsSequenceToo)
{
    Random::Seed(7);
    const float first = CosmeticRandom::Range(2.0f, 3.0f);
    Random::Seed(7);
    EXPECT_EQ(CosmeticRandom::Range(2.0f, 3.0f), first);
    EXPECT_GE(first, 2.0f);
    EXPECT_LE(first, 3.0f);
}

} // namespace
} // namespace eng
