/*
 * Checks the seeded generator CRandom and the weighted table that picks items by chance. CRandom's
 * sequences are compared with fixed values or with a second generator of the same seed, so a
 * change in the number or order of raw draws shows up here. Tests that rely on the global
 * eng::Random seed it first, which keeps their outcome repeatable. Allocation is counted as well,
 * since drawing from a filled table must not touch the heap.
 */
#include "utility/CRandom.h"
#include "utility/WeightedProbabilityTable.h"

#include "engine/core/Random.h"
#include "tests/support/AllocationCounter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace sightrun::test {
namespace {

using ::testing::ElementsAre;

// Advances the generator by count draws, so a second call continues the sequence instead of
// repeating it.
std::vector<std::int32_t> Draws(CRandom& random, int count)
{
    std::vector<std::int32_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.Next());
    }
    return values;
}

TEST(CRandomTest, ReferenceSequences)
{
    CRandom zero(0);
    EXPECT_THAT(Draws(zero, 3), ElementsAre(1559595546, 1755192844, 1649316166));
    CRandom answer(42);
    EXPECT_THAT(Draws(answer, 3), ElementsAre(1434747710, 302596119, 269548474));
    // The seed is still reported unchanged after three draws.
    EXPECT_EQ(answer.Seed(), 42);
}

TEST(CRandomTest, SetSeedRestartsTheSequence)
{
    CRandom reseeded(7);
    // Moves the state far from its start, so SetSeed has to rebuild all of it for the two
    // sequences to agree.
    Draws(reseeded, 100);
    reseeded.SetSeed(0);
    CRandom fresh(0);
    EXPECT_EQ(Draws(reseeded, 60), Draws(fresh, 60)) << "past the 55-entry lag table too";

    // The sign of a seed does not matter; the most negative seed behaves like the largest.
    CRandom negative(-42);
    EXPECT_THAT(Draws(negative, 3), ElementsAre(1434747710, 302596119, 269548474));
    CRandom lowest(std::numeric_limits<std::int32_t>::min());
    CRandom highest(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Draws(lowest, 5), Draws(highest, 5));
}

TEST(CRandomTest, DrawsStayInTheirRanges)
{
    CRandom random(1234);
    for (int i = 0; i < 2000; ++i) {
        const double sample = random.Sample();
        ASSERT_GE(sample, 0.0);
        ASSERT_LT(sample, 1.0);
        // The upper bound is excluded, so Range(0, 1) can only give 0 and Range(1, 7) gives 1 to
        // 6; equal bounds return that bound.
        ASSERT_EQ(random.Range(5, 5), 5);
        ASSERT_EQ(random.Range(0, 1), 0);
        const int dice = random.Range(1, 7);
        ASSERT_GE(dice, 1);
        ASSERT_LE(dice, 6);
        // With reversed bounds the first argument is still the included one and the second the
        // excluded one: the results are 4 to 10.
        const int reversed = random.Range(10, 3);
        ASSERT_GT(reversed, 3);
        ASSERT_LE(reversed, 10);
        const float f = random.Range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
        const double large = random.GetSampleForLargeRange();
        ASSERT_GE(large, 0.0);
        ASSERT_LT(large, 1.0);
    }
}

TEST(CRandomTest, FullIntRangeTakesTheLargeRangePath)
{
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    CRandom random(99);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 200; ++i) {
        // The span Max - Min is 4294967295, too wide for a signed 32-bit integer. The upper bound
        // stays excluded here too.
        const std::int32_t value = random.Range(Min, Max);
        ASSERT_NE(value, Max);
        sawNegative |= value < 0;
        sawPositive |= value > 0;
    }
    // One draw would only cover half of the range.
    EXPECT_TRUE(sawNegative && sawPositive);

    // Two raw draws per value: the same seed's single-draw sequence is consumed twice as fast.
    CRandom large(5);
    CRandom raw(5);
    large.Range(Min, Max);
    raw.Next();
    raw.Next();
    EXPECT_EQ(large.Next(), raw.Next());
}

TEST(CRandomTest, VectorRangeUsesTheGlobalGenerator)
{
    eng::Random::Seed(3);
    const eng::Vec3 first = CRandom::Range(eng::Vec3(0.0f, 10.0f, -5.0f), eng::Vec3(1.0f, 20.0f, -4.0f));
    EXPECT_GE(first.x, 0.0f);
    EXPECT_LE(first.x, 1.0f);
    EXPECT_GE(first.y, 10.0f);
    EXPECT_LE(first.y, 20.0f);
    EXPECT_GE(first.z, -5.0f);
    EXPECT_LE(first.z, -4.0f);
    // Seeding again with the same value must reproduce the vector exactly.
    eng::Random::Seed(3);
    EXPECT_EQ(CRandom::Range(eng::Vec3(0.0f, 10.0f, -5.0f), eng::Vec3(1.0f, 20.0f, -4.0f)), first);
}

// Holds a table of two items whose weights add up to 1, so an item's expected share of the draws
// equals its weight. Tests call Fill themselves, as some need the table empty or refilled after a
// reset.
class WeightedProbabilityTableTest : public ::testing::Test {
protected:
    void Fill()
    {
        Table.AddChanceFor(0.7f, "Ads_Reward_Multiplier_1");
        Table.AddChanceFor(0.3f, "Ads_Reward_Multiplier_2");
    }

    // Draws must be above zero, as it is the divisor; the cast comes before the division to keep
    // the fraction.
    double FirstShare(int draws)
    {
        int first = 0;
        for (int i = 0; i < draws; ++i) {
            first += Table.GetRandomItem() == "Ads_Reward_Multiplier_1" ? 1 : 0;
        }
        return static_cast<double>(first) / draws;
    }

    WeightedProbabilityTable<std::string> Table;
};

TEST_F(WeightedProbabilityTableTest, KeysAreRunningTotalsAndADrawPicksTheFirstKeyAtOrAbove)
{
    Fill();
    std::vector<float> keys;
    for (const auto& [key, item] : Table.Probabilities()) {
        keys.push_back(key);
    }
    // Each key is the total so far: 0.7, then 0.7 + 0.3 = 1.0. A value of exactly 0.7 still
    // belongs to the first item, and 0.71 falls to the second.
    EXPECT_THAT(keys, ElementsAre(0.7f, 1.0f));
    EXPECT_EQ(Table.GetItemFor(0.0f), "Ads_Reward_Multiplier_1");
    EXPECT_EQ(Table.GetItemFor(0.7f), "Ads_Reward_Multiplier_1");
    EXPECT_EQ(Table.GetItemFor(0.71f), "Ads_Reward_Multiplier_2");
    EXPECT_EQ(Table.GetItemFor(Table.TotalSum()), "Ads_Reward_Multiplier_2");
}

TEST_F(WeightedProbabilityTableTest, DrawsFollowTheWeightsShowAfterShow)
{
    eng::Random::Seed(11);
    Fill();
    // For 4000 draws at 0.7 the standard deviation is about 0.007, so the tolerance of 0.03 is
    // roughly four of them.
    EXPECT_NEAR(FirstShare(4000), 0.7, 0.03);
    Table.Reset();
    EXPECT_EQ(Table.TotalSum(), 0.0f);
    Fill();
    // Had the old total of 1.0 survived the reset, the keys would be 1.7 and 2.0 and the first
    // share about 0.85.
    EXPECT_NEAR(FirstShare(4000), 0.7, 0.03) << "a reset table must not keep the old totals";
}

TEST_F(WeightedProbabilityTableTest, EmptyTableGivesTheDefault)
{
    EXPECT_EQ(Table.GetRandomItem(), "");
    Fill();
    Table.Reset();
    EXPECT_EQ(Table.GetRandomItem(), "");
}

TEST_F(WeightedProbabilityTableTest, ZeroAndNegativeWeightsAddNothing)
{
    // A remote weight of 0 switches an item off; a negative one would shift the others.
    Table.AddChanceFor(0.0f, "Off");
    Table.AddChanceFor(-1.0f, "Broken");
    Table.AddChanceFor(0.5f, "On");
    EXPECT_EQ(Table.Probabilities().size(), 1u);
    // A zero weight stored with key 0.0 would win this draw, so such items must not enter the
    // table at all.
    EXPECT_EQ(Table.GetItemFor(0.0f), "On");
}

TEST_F(WeightedProbabilityTableTest, DrawingAllocatesNothing)
{
    Fill();
    // The item names have 23 characters, more than common standard libraries store inside a
    // string, so a draw that copied its item would show up in the count.
    Table.GetRandomItem();
    const AllocationScope scope;
    for (int i = 0; i < 100; ++i) {
        Table.GetRandomItem();
    }
    EXPECT_EQ(scope.Count(), 0u);
}

} // namespace
} // namespace sightrun::test
