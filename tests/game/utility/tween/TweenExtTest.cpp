#include "utility/tween/TweenExt.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace sightrun::test {
namespace {

TEST(TweenExtTest, MoveTowardsStepsStraightAndNeverPassesTheTarget)
{
    const eng::Vec3 from{0.0f, 0.0f, 0.0f};
    const eng::Vec3 to{3.0f, 4.0f, 0.0f};
    const eng::Vec3 step = TweenExt::DoOperation(TweenType::MoveTowards, from, to, 1.0f);
    EXPECT_NEAR(step.x, 0.6f, 1e-6f);
    EXPECT_NEAR(step.y, 0.8f, 1e-6f);
    // A step longer than what is left lands exactly on the target.
    EXPECT_EQ(TweenExt::DoOperation(TweenType::MoveTowards, from, to, 5.0f), to);
    EXPECT_EQ(TweenExt::DoOperation(TweenType::MoveTowards, from, to, 50.0f), to);
    EXPECT_EQ(TweenExt::DoOperation(TweenType::MoveTowards, to, to, 1.0f), to);
}

TEST(TweenExtTest, ColoursMoveEachChannelOnItsOwn)
{
    const eng::Color from{0.0f, 1.0f, 0.5f, 0.0f};
    const eng::Color to{1.0f, 0.0f, 0.55f, 1.0f};
    const eng::Color step = TweenExt::DoOperation(TweenType::MoveTowards, from, to, 0.25f);
    EXPECT_FLOAT_EQ(step.r, 0.25f);
    EXPECT_FLOAT_EQ(step.g, 0.75f);
    EXPECT_FLOAT_EQ(step.b, 0.55f); // closer than the step: exactly on the target
    EXPECT_FLOAT_EQ(step.a, 0.25f);
    EXPECT_EQ(TweenExt::MoveTowards(from, to, 2.0f), to);
}

TEST(TweenExtTest, AnUnknownTypeIsAnArgumentErrorNamingType)
{
    const auto bad = static_cast<TweenType>(7);
    try {
        TweenExt::DoOperation(bad, eng::Vec3(0.0f), eng::Vec3(1.0f), 1.0f);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("type"), std::string::npos);
    }
    EXPECT_THROW(TweenExt::DoOperation(bad, eng::Color(0.0f), eng::Color(1.0f), 1.0f), std::invalid_argument);
}

} // namespace
} // namespace sightrun::test
