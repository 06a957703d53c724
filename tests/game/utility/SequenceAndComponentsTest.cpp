/*
 * Runs timed waits, shared wait objects, singleton lookup and debug components in a world that the
 * tests step by hand. Time moves by 0.02 s a frame, so the step counts decide on which side of a
 * deadline a check falls. Callbacks and routines write into locals of the test by reference, and
 * these must stay alive for as long as the world is stepped. The log listener outlasts a single
 * test, so the fixture installs it and removes it again.
 */
#include "utility/DebugComponents.h"
#include "utility/SequenceUtils.h"
#include "utility/Singleton.h"
#include "utility/Wait.h"

#include "tests/game/GameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sightrun::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

// A bare component whose only job is to own the routines under test.
class Host : public eng::Component {};
class Warmer : public Singleton<Warmer> {};

class UtilityComponentsTest : public GameFixture {
protected:
    UtilityComponentsTest()
    {
        // Each line is copied into a string, because the view need not stay valid after the
        // listener returns.
        eng::Log::SetListener([this](eng::LogLevel, std::string_view line) { Lines.emplace_back(line); });
    }
    // The world is freed after this fixture's members, and may still log.
    ~UtilityComponentsTest() override { eng::Log::SetListener({}); }

    Host& MakeHost() { return GameScene->CreateObject("Host").AddComponent<Host>(); }

    std::vector<std::string> Lines;
};

TEST_F(UtilityComponentsTest, WaitingRunsTheActionAfterScaledTime)
{
    bool done = false;
    SequenceUtils::StartWaiting(MakeHost(), 0.1f, [&] { done = true; });
    Step(4); // 0.08 s
    EXPECT_FALSE(done);
    // Six frames make 0.12 s, past the 0.1 s asked for.
    Step(2);
    EXPECT_TRUE(done);

    // Half the time scale doubles the frames it takes.
    eng::Time::SetTimeScale(0.5f);
    done = false;
    SequenceUtils::StartWaiting(MakeHost(), 0.1f, [&] { done = true; });
    // Each frame now adds 0.01 s of scaled time: 0.08 s after eight frames, 0.11 s after eleven.
    Step(8);
    EXPECT_FALSE(done);
    Step(3);
    EXPECT_TRUE(done);
}

TEST_F(UtilityComponentsTest, SteppedWaitingReportsElapsedOrRemaining)
{
    for (const bool countUp : {true, false}) {
        SCOPED_TRACE(countUp ? "count up" : "count down");
        std::vector<float> steps;
        bool done = false;
        SequenceUtils::StartWaiting(
            MakeHost(), 0.3f, [&] { done = true; }, 0.1f, [&](float t) { steps.push_back(t); }, countUp);
        // Thirty frames are 0.6 s, twice the wait, so a fourth report would show up in the size
        // check.
        Step(30);
        EXPECT_TRUE(done);
        // Counting up reports the time elapsed after each increment; counting down reports what is
        // left, ending at 0.
        const std::vector<float> expected =
            countUp ? std::vector<float>{0.1f, 0.2f, 0.3f} : std::vector<float>{0.2f, 0.1f, 0.0f};
        ASSERT_EQ(steps.size(), 3u);
        EXPECT_THAT(steps, Pointwise(FloatNear(1e-5f), expected));
    }
}

TEST_F(UtilityComponentsTest, SteppedWaitingWithoutAPositiveIncrementStillEnds)
{
    int steps = 0;
    bool done = false;
    SequenceUtils::StartWaiting(
        MakeHost(), 0.1f, [&] { done = true; }, 0.0f, [&](float) { ++steps; }, true);
    Step(10);
    EXPECT_TRUE(done);
    // With an increment of 0 the elapsed time could never grow by steps, so the whole wait counts
    // as one step and is reported once.
    EXPECT_EQ(steps, 1);
}

TEST_F(UtilityComponentsTest, WaitingEndsWithItsOwner)
{
    bool done = false;
    Host& host = MakeHost();
    SequenceUtils::StartWaiting(host, 0.1f, [&] { done = true; });
    // Switched off before the first frame, so the action must not run even long after its time.
    host.Owner().SetActive(false);
    Step(10);
    EXPECT_FALSE(done);
}

TEST_F(UtilityComponentsTest, SharedWaitsResumeAtTheirTimes)
{
    std::vector<float> times;
    auto body = [](std::vector<float>& out) -> eng::Routine {
        co_await Wait::PointOneSecond;
        out.push_back(eng::Time::TimeSinceStart());
        co_await Wait::HalfSecond;
        out.push_back(eng::Time::TimeSinceStart());
        co_await Wait::ForFixedUpdate;
        co_await Wait::ForEndOfFrame;
        out.push_back(eng::Time::TimeSinceStart());
    };
    eng::StartRoutine(MakeHost(), body(times));
    Step(60);
    ASSERT_EQ(times.size(), 3u);
    // Each wait resumes in the first frame at or past its time.
    EXPECT_GE(times[0], 0.1f - 1e-4f);
    EXPECT_LT(times[0], 0.1f + FrameSeconds);
    EXPECT_GE(times[1] - times[0], 0.5f - 1e-4f);
    EXPECT_LT(times[1] - times[0], 0.5f + FrameSeconds);
    EXPECT_GT(times[2], times[1]);
    // The fixed update and the end of frame together may take up to two frames.
    EXPECT_LE(times[2] - times[1], 2.0f * FrameSeconds + 1e-4f);
}

TEST_F(UtilityComponentsTest, SingletonFindsTheFirstActiveInstanceWithoutCreatingOne)
{
    EXPECT_EQ(Warmer::Instance(), nullptr);
    // An empty scene afterwards proves that the failed lookup made no object.
    EXPECT_EQ(GameScene->RootCount(), 0u);

    eng::SceneObject& hidden = GameScene->CreateObject("Hidden");
    hidden.SetActive(false);
    auto& inactive = hidden.AddComponent<Warmer>();
    EXPECT_EQ(Warmer::Instance(), nullptr) << "inactive objects are not searched";

    // The live instance sits on a child, so the search has to go below the root objects.
    auto& live = GameScene->CreateObject("Pools").CreateChild("Warmer").AddComponent<Warmer>();
    EXPECT_EQ(Warmer::Instance(), &live);
    EXPECT_TRUE(Warmer::ObjectExists());

    // Hidden was created first and is now active, so a new search could find it; the cached
    // instance must still win.
    hidden.SetActive(true);
    EXPECT_EQ(Warmer::InstanceNoVerbose(), &live) << "the cached instance stays";

    // No step follows, so an instance merely marked for destruction must already count as gone.
    // The replacement is the one on Hidden, which was switched on above.
    World().Destroy(live.Owner());
    EXPECT_FALSE(Warmer::ObjectExists());
    EXPECT_EQ(Warmer::Instance(), &inactive) << "a destroyed instance is replaced at the next request";
}

TEST_F(UtilityComponentsTest, DebugComponentsLogSwitchingAndDisableOnAwakeHides)
{
    eng::SceneObject& door = GameScene->CreateObject("Door");
    // Adding the component to an active object logs at once, which gives the first of the three
    // lines; the other two come from switching off and on.
    door.AddComponent<DebugEnabled>();
    door.AddComponent<DebugDisabled>();
    door.SetActive(false);
    door.SetActive(true);
    EXPECT_THAT(Lines, ElementsAre("Object Door enabled", "Disabled object Door", "Object Door enabled"));

    eng::SceneObject& banner = GameScene->CreateObject("Banner");
    banner.AddComponent<DisableOnAwake>();
    // Hidden already when AddComponent returns, before any frame; the step then checks that
    // nothing switches it back on.
    EXPECT_FALSE(banner.ActiveSelf());
    Step();
    EXPECT_FALSE(banner.ActiveSelf());
}

} // namespace
} // namespace sightrun::test
