/*
 * Samples each easing curve at its ends, just inside them, outside them and halfway, using one
 * table of eases and expected halfway values. The ends are compared exactly, because a tween that
 * finishes must land on its target and not beside it. A new ease gets both tests by being added to
 * the table.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace eng::test {
namespace {

struct EaseCase {
    Ease ease;
    float half; ///< the curve's value at t = 0.5, which tells the curves apart
};

// Values at 0.5 from the curves' equations.
const std::vector<EaseCase> Cases = {
    {Ease::Linear, 0.5f},
    {Ease::InSine, 1.0f - std::cos(0.25f * 3.14159265f)},
    {Ease::OutSine, std::sin(0.25f * 3.14159265f)},
    {Ease::InOutSine, 0.5f},
    {Ease::InQuad, 0.25f},
    {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},
    {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},
    {Ease::InQuart, 0.0625f},
    {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},
    {Ease::InQuint, 0.03125f},
    {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},
    {Ease::InExpo, 0.03125f},
    {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},
    {Ease::InCirc, 1.0f - std::sqrt(0.75f)},
    {Ease::OutCirc, std::sqrt(0.75f)},
    {Ease::InOutCirc, 0.5f},
    {Ease::InBack, 0.125f * (2.70158f - 2.0f * 1.70158f)},
    {Ease::OutBack, 1.0f - 0.125f * (2.70158f - 2.0f * 1.70158f)},
    {Ease::InOutBack, 0.5f},
    {Ease::InElastic, -0.03125f * std::sin((-0.5f - 0.075f) * 2.0f * 3.14159265f / 0.3f)},
    {Ease::OutElastic, 1.0f + 0.03125f * std::sin((0.5f - 0.075f) * 2.0f * 3.14159265f / 0.3f)},
    {Ease::InOutElastic, 0.5f},
    {Ease::InBounce, 1.0f - (7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f)},
    {Ease::OutBounce, 7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
    {Ease::InOutBounce, 0.5f},
};

TEST(EaseTest, EveryCurveStartsAtExactlyZeroEndsAtExactlyOneAndHasNoJumpAtEitherEnd)
{
    for (const EaseCase& c : Cases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
        // Just inside the ends the curve is already (or still) close to them.
        EXPECT_NEAR(EvaluateEase(c.ease, 1e-6f), 0.0f, 2e-3f);
        // The tolerance is set by the steepest ends: InCirc is 1 - sqrt(1 - t * t), which at one
        // millionth before the end is still about sqrt(2e-6) = 0.0014 short of 1.
        EXPECT_NEAR(EvaluateEase(c.ease, 1.0f - 1e-6f), 1.0f, 2e-3f);
        // Outside [0, 1] the ends hold.
        EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(c.ease, 1.5f), 1.0f);
    }
}

// Halfway, InQuad gives 0.5 * 0.5 = 0.25 and OutQuad the mirrored 1 - 0.25 = 0.75. A curve may
// leave [0, 1] between its ends: InBack gives 0.125 * (2.70158 - 3.40316), about -0.088.
TEST(EaseTest, EachEaseFollowsItsOwnCurve)
{
    for (const EaseCase& c : Cases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.half, 1e-5f);
    }
}

} // namespace
} // namespace eng::test
