/*
 * Checks the clock as game code sees it and the number of fixed steps the world runs per frame.
 * Each test sets FrameSeconds and often a time scale, steps the world, and compares what was read
 * inside the frame with values worked out by hand. TimeProbe records readings from Update and
 * FixedUpdate, while subscribers to the Fixed phase count or sample steps from the first frame on.
 * The last tests feed the setters extreme values and check which ones are kept.
 */
#include "tests/support/WorldFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace eng::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::FloatNear;
using ::testing::Pointwise;

/// Reads the clock from inside the frame and its fixed steps.
struct TimeProbe : Component {
    std::vector<float> updateDeltas;
    std::vector<float> updateUnscaledDeltas;
    std::vector<std::uint64_t> updateFrameCounts;
    std::vector<float> fixedDeltas;
    std::vector<float> fixedTimes;

    void Update() override
    {
        updateDeltas.push_back(Time::DeltaTime());
        updateUnscaledDeltas.push_back(Time::UnscaledDeltaTime());
        updateFrameCounts.push_back(Time::FrameCount());
    }
    // DeltaTime() answers with the fixed step here and with the frame's delta in Update, so the
    // two sets of readings are kept apart.
    void FixedUpdate() override
    {
        fixedDeltas.push_back(Time::DeltaTime());
        fixedTimes.push_back(Time::TimeSinceStart());
    }
};

using TimeTest = WorldFixture;

// At half speed each 0.02 s frame adds 0.01 s of scaled time, so four frames give 0.04 s scaled
// and 0.08 s unscaled. The frame count reads 0 during the first Update and has reached 4 once the
// fourth frame is over.
TEST_F(TimeTest, TimeScaleScalesFrameTimeButNotRealTime)
{
    FrameSeconds = 0.02f;
    Time::SetTimeScale(0.5f);
    auto& probe = CreateObject("Probe").AddComponent<TimeProbe>();
    Step(4);

    EXPECT_THAT(probe.updateDeltas, Each(FloatEq(0.01f)));
    EXPECT_THAT(probe.updateUnscaledDeltas, Each(FloatEq(0.02f)));
    EXPECT_THAT(probe.updateFrameCounts, ElementsAre(0u, 1u, 2u, 3u));
    EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 0.04f);
    EXPECT_FLOAT_EQ(Time::UnscaledTimeSinceStart(), 0.08f);
    EXPECT_EQ(Time::FrameCount(), 4u);
}

// A 0.05 s frame at double speed is 0.1 s of scaled time, or 10 steps of 0.01 s. The phase
// subscriber sees all 30 steps of three frames. The probe misses the first 10, so its times run
// from step 11 (0.11 s) to step 30 (0.30 s).
TEST_F(TimeTest, InsideAFixedStepDeltaTimeIsTheFixedStep)
{
    FrameSeconds = 0.05f;
    Time::SetTimeScale(2.0f);
    Time::SetFixedDeltaTime(0.01f);
    auto& probe = CreateObject("Probe").AddComponent<TimeProbe>();
    std::vector<float> phaseDeltas;
    Subscription fixed = World().Phase(FramePhase::Fixed).Subscribe([&] { phaseDeltas.push_back(Time::DeltaTime()); });
    Step(3);

    ASSERT_EQ(probe.fixedDeltas.size(), 20u) << "started after the fixed steps of frame 1; 10 per frame after";
    EXPECT_THAT(probe.fixedDeltas, Each(FloatEq(0.01f)));
    EXPECT_THAT(phaseDeltas, Each(FloatEq(0.01f)));
    EXPECT_EQ(phaseDeltas.size(), 30u);
    EXPECT_THAT(probe.updateDeltas, Each(FloatEq(0.1f))) << "back to the frame's delta after the fixed steps";
    // Inside a step the clock reads the time of that step, advancing by the fixed step.
    std::vector<float> expectedTimes;
    for (int i = 11; i <= 30; ++i) {
        expectedTimes.push_back(0.01f * static_cast<float>(i));
    }
    EXPECT_THAT(probe.fixedTimes, Pointwise(FloatNear(1e-5f), expectedTimes));
}

// The limit applies to the real frame time before scaling. Were it applied afterwards, the 2 s
// frame at half speed would give a scaled delta of the full maximum instead of half of it.
TEST_F(TimeTest, LongFrameIsShortenedToTheMaximumDelta)
{
    Time::SetTimeScale(0.5f);
    auto& probe = CreateObject("Probe").AddComponent<TimeProbe>();
    FrameSeconds = 2.0f;
    Step();
    EXPECT_FLOAT_EQ(probe.updateUnscaledDeltas.at(0), Time::MaximumDeltaTime());
    EXPECT_FLOAT_EQ(probe.updateDeltas.at(0), Time::MaximumDeltaTime() * 0.5f);
    EXPECT_FLOAT_EQ(Time::UnscaledTimeSinceStart(), Time::MaximumDeltaTime());
}

struct FixedStepCase {
    const char* name;
    float frameSeconds;
    float timeScale;
    int frames;
    std::vector<int> firstFrames; ///< fixed steps in each of the first frames
    int total;
    friend void PrintTo(const FixedStepCase& c, std::ostream* os) { *os << c.name; }
};

class FixedStepTest : public WorldFixture, public ::testing::WithParamInterface<FixedStepCase> {};

TEST_P(FixedStepTest, AccumulatorRunsTheRightNumberOfSteps)
{
    const FixedStepCase& c = GetParam();
    FrameSeconds = c.frameSeconds;
    Time::SetTimeScale(c.timeScale);
    int phaseFires = 0;
    Subscription fixed = World().Phase(FramePhase::Fixed).Subscribe([&] { ++phaseFires; });

    std::vector<int> perFrame;
    for (int i = 0; i < c.frames; ++i) {
        Step();
        perFrame.push_back(World().FixedStepsLastFrame());
    }
    // Only the opening pattern is compared frame by frame; `total` covers the whole run. A case
    // needs at least as many frames as `firstFrames` has entries, or resize would pad the list
    // with zeros.
    perFrame.resize(c.firstFrames.size());
    EXPECT_EQ(perFrame, c.firstFrames);
    EXPECT_EQ(phaseFires, c.total);
}

// Time left over from one frame is carried to the next. At 1/60 s against a 0.02 s step, frame 1
// is too short for a step, frames 2 to 6 run one each and use up exactly 0.1 s, and frame 7 runs
// none again; 60 frames make 50 steps. The 1 s stall would be 50 steps in one frame, but the
// maximum delta cuts it to 16.
INSTANTIATE_TEST_SUITE_P(Frames, FixedStepTest,
                         ::testing::Values(FixedStepCase{"EqualToTheStep", 0.02f, 1.0f, 10, {1, 1, 1, 1}, 10},
                                           FixedStepCase{"TwiceTheStep", 0.04f, 1.0f, 10, {2, 2, 2, 2}, 20},
                                           FixedStepCase{"HalfTheStep", 0.01f, 1.0f, 10, {0, 1, 0, 1}, 5},
                                           FixedStepCase{"HalfSpeed", 0.02f, 0.5f, 10, {0, 1, 0, 1}, 5},
                                           FixedStepCase{"TwiceTheStepAtHalfSpeed", 0.04f, 0.5f, 10, {1, 1, 1, 1}, 10},
                                           FixedStepCase{
                                               "SixtyHertz", 1.0f / 60.0f, 1.0f, 60, {0, 1, 1, 1, 1, 1, 0, 1}, 50},
                                           FixedStepCase{"Paused", 0.02f, 0.0f, 10, {0, 0, 0}, 0},
                                           FixedStepCase{"StallClamped", 1.0f, 1.0f, 1, {16}, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TimeScaleCase {
    const char* name;
    float set;
    // The scale in force after the call, which differs from `set` when the value was out of range
    // or not a number.
    float kept;
    bool warns;
    friend void PrintTo(const TimeScaleCase& c, std::ostream* os) { *os << c.name; }
};

class TimeScaleTest : public WorldFixture, public ::testing::WithParamInterface<TimeScaleCase> {};

// Whatever scale code sets, a frame runs a bounded number of fixed steps and time does not turn
// into NaN; only 0 (a pause, asked for) stops scaled time.
TEST_P(TimeScaleTest, IsKeptWhereTheFrameLoopStillRuns)
{
    const TimeScaleCase& c = GetParam();
    FrameSeconds = 1.0f / 60.0f;
    Time::SetTimeScale(c.set);
    EXPECT_FLOAT_EQ(Time::TimeScale(), c.kept);
    EXPECT_EQ(HasLogLine(LogLevel::Warning, "Time scale"), c.warns);

    Step(3);
    // The most scaled time a frame of this length can add, counted in whole fixed steps, plus one
    // for time carried over from the frame before.
    const int bound = static_cast<int>(Time::MaximumTimeScale() * FrameSeconds / Time::FixedDeltaTime()) + 1;
    EXPECT_LE(World().FixedStepsLastFrame(), bound);
    // Also catches a clock that has become NaN, since no comparison with NaN holds. For the NaN
    // case the kept scale is 1, so three frames must add up to 0.05 s.
    EXPECT_NEAR(Time::TimeSinceStart(), 3.0f * FrameSeconds * c.kept, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, TimeScaleTest,
    ::testing::Values(TimeScaleCase{"Double", 2.0f, 2.0f, false}, TimeScaleCase{"Pause", 0.0f, 0.0f, false},
                      TimeScaleCase{"Negative", -1.0f, 0.0f, true},
                      TimeScaleCase{"Billion", 1e9f, Time::MaximumTimeScale(), true},
                      TimeScaleCase{"Infinite", std::numeric_limits<float>::infinity(), Time::MaximumTimeScale(), true},
                      TimeScaleCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 1.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A step of zero could never use up a frame's time, so values below the floor are raised to it.
// NaN needs its own check because it compares false with everything.
TEST_F(TimeTest, FixedStepHasAFloor)
{
    Time::SetFixedDeltaTime(0.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), Time::MinimumFixedDeltaTime());
    Time::SetFixedDeltaTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), Time::MinimumFixedDeltaTime());
}

} // namespace
} // namespace eng::test
