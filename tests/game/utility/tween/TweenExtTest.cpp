/*
 * Pins down the stepping arithmetic of TweenExt for vectors and colours through DoOperation, the
 * entry point that picks the operation from a TweenType. The cases cover a partial step, a step
 * that would overshoot, and a type outside the enum. Reports are read from the Errors list of the
 * fixture.
 */
#include "utility/tween/TweenExt.h"

#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace sightrun::test {
namespace {

using TweenExtTest = GameFixture;

TEST_F(TweenExtTest, MoveTowardsStepsStraightAndNeverPassesTheTarget)
{
    const eng::Vec3 from{0.0f, 0.0f, 0.0f};
    const eng::Vec3 to{3.0f, 4.0f, 0.0f};
    // The distance is 5, so a step of 1 covers a fifth of the way: (3/5, 4/5) = (0.6, 0.8).
    const eng::Vec3 step = TweenExt::DoOperation(TweenType::MoveTowards, from, to, 1.0f);
    EXPECT_NEAR(step.x, 0.6f, 1e-6f);
    EXPECT_NEAR(step.y, 0.8f, 1e-6f);
    // A step longer than what is left lands exactly on the target.
    EXPECT_EQ(TweenExt::DoOperation(TweenType::MoveTowards, from, to, 5.0f), to);
    EXPECT_EQ(TweenExt::DoOperation(TweenType::MoveTowards, from, to, 50.0f), to);
    // With no distance left there is no direction to normalise, and the result must still be the
    // target itself.
    EXPECT_EQ(TweenExt::DoOperation(TweenType::MoveTowards, to, to, 1.0f), to);
}

TEST_F(TweenExtTest, ColoursMoveEachChannelOnItsOwn)
{
    const eng::Color from{0.0f, 1.0f, 0.5f, 0.0f};
    const eng::Color to{1.0f, 0.0f, 0.55f, 1.0f};
    // Blue has only 0.05 to go and stops there, while the other channels move the full 0.25, red
    // and alpha up and green down.
    const eng::Color step = TweenExt::DoOperation(TweenType::MoveTowards, from, to, 0.25f);
    EXPECT_FLOAT_EQ(step.r, 0.25f);
    EXPECT_FLOAT_EQ(step.g, 0.75f);
    EXPECT_FLOAT_EQ(step.b, 0.55f); // closer than the step: exactly on the target
    EXPECT_FLOAT_EQ(step.a, 0.25f);
    EXPECT_EQ(TweenExt::MoveTowards(from, to, 2.0f), to);
}

TEST_F(TweenExtTest, AnUnknownTypeLeavesTheValueAndIsReportedOncePerValue)
{
    const auto bad = static_cast<TweenType>(7);
    const auto worse = static_cast<TweenType>(-3);
    const eng::Vec3 from{1.0f, 2.0f, 3.0f};
    const eng::Color colour{0.2f, 0.4f, 0.6f, 0.8f};
    // Six calls use two bad values. The colour call repeats 7 and the second round repeats both,
    // so only two reports may appear.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(TweenExt::DoOperation(bad, from, eng::Vec3(9.0f), 1.0f), from);
        EXPECT_EQ(TweenExt::DoOperation(bad, colour, eng::Color(1.0f), 1.0f), colour);
        EXPECT_EQ(TweenExt::DoOperation(worse, from, eng::Vec3(9.0f), 1.0f), from);
    }
    ASSERT_EQ(Errors.size(), 2u) << "one report per unknown value, whatever is stepped";
    EXPECT_EQ(Errors[0], "TweenExt:: unknown tween type 7: the value does not move");
    EXPECT_EQ(Errors[1], "TweenExt:: unknown tween type -3: the value does not move");
}

} // namespace
} // namespace sightrun::test
