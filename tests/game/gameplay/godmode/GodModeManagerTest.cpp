/*
 * Drives a god-mode charge from press to end and checks what is announced on the way. Each test
 * calls BuildWorld, then moves the runner with Press, Release, RunTo and Step, and reads what the
 * fixture recorded: Events for the switching signals in order, IndicatorShows and ValuesSent as
 * counts, LastValue for the meter. Meter shows and values are not listed in Events, so an empty
 * list can go with a visible meter. Tests that care only about later signals clear Events first. A
 * frame lasts 0.02 s, so 50 steps make a second.
 */
#include "tests/game/gameplay/godmode/GodModeFixture.h"

#include "core/Hub.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace sightrun::test {
namespace {

using Strings = std::vector<std::string>;

// ShowAfter must equal DistanceToBegin times CoefToShowIndicator, since the test uses it as the
// expected show distance: 200 * 0.2 = 40 and 50 * 0.5 = 25.
struct ThresholdCase {
    const char* Name;
    float DistanceToBegin;
    float CoefToShowIndicator;
    float ShowAfter; // road units after the press
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ThresholdCase; without it a failure would print the raw bytes of the struct.
void PrintTo(const ThresholdCase& c, std::ostream* os)
{
    *os << c.Name;
}

class GodModeThresholdTest : public GodModeFixture, public ::testing::WithParamInterface<ThresholdCase> {};

// Both limits are strict: the runner is stopped exactly on each distance, where nothing may happen
// yet, and then half a unit past it.
TEST_P(GodModeThresholdTest, MeterShowsAndGodModeStartsOnlyPastTheirDistances)
{
    const ThresholdCase& c = GetParam();
    Settings::GameSettings->GodModeParameters.DistanceToBegin = c.DistanceToBegin;
    Settings::GameSettings->GodModeParameters.CoefToShowIndicator = c.CoefToShowIndicator;
    BuildWorld();
    // A start other than zero shows that distance counts from the press and not from the beginning
    // of the road.
    const float start = 100.0f;
    RunTo(start);
    Press();

    RunTo(start + c.ShowAfter); // exactly the show distance: not yet
    EXPECT_EQ(IndicatorShows, 0);
    RunTo(start + c.ShowAfter + 0.5f);
    EXPECT_EQ(IndicatorShows, 1);
    // The meter shows the share of the full distance, not of the part after it appeared: 40.5 /
    // 200 = 0.2025 for the first case and 25.5 / 50 = 0.51 for the second.
    EXPECT_NEAR(LastValue, (c.ShowAfter + 0.5f) / c.DistanceToBegin, 1e-4f);

    RunTo(start + c.DistanceToBegin); // exactly the full distance: not yet
    EXPECT_FALSE(GodModeManager::Active());
    EXPECT_FLOAT_EQ(LastValue, 1.0f);
    EXPECT_TRUE(Events.empty());

    RunTo(start + c.DistanceToBegin + 0.5f);
    EXPECT_TRUE(GodModeManager::Active());
    EXPECT_EQ(Events, (Strings{"StateChange(true)", "EnableEffect", "EnableTrail"}));
    EXPECT_FLOAT_EQ(LastValue, 1.0f); // the meter starts full and drains from here
}

INSTANTIATE_TEST_SUITE_P(Settings, GodModeThresholdTest,
                         ::testing::Values(ThresholdCase{"Defaults", 200.0f, 0.2f, 40.0f},
                                           ThresholdCase{"Tuned", 50.0f, 0.5f, 25.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GodModeFixture, GodModeSpeedsTheRunnerUpDrainsTheMeterAndEndsAfterItsDuration)
{
    BuildWorld();
    ChargeFrom(0.0f);
    Step(2); // the runner reaches god-mode speed within a frame
    EXPECT_FLOAT_EQ(Follower->Speed(), 150.0f);

    // With the two steps above this makes 75 frames, or 1.5 s; the tolerance of 0.02 on the meter
    // allows three frames of drift.
    Step(73); // half of the 3 s in all
    EXPECT_TRUE(GodModeManager::Active());
    EXPECT_NEAR(LastValue, 0.5f, 0.02f);

    Events.clear();
    // 147 frames are 2.94 s, just inside the 3 s; the five that follow reach 3.04 s.
    Step(72);
    EXPECT_TRUE(GodModeManager::Active());
    Step(5);
    EXPECT_FALSE(GodModeManager::Active());
    EXPECT_EQ(Events, (Strings{"DisableIndicator", "DisableTrail", "StateChange(false)"}));
}

TEST_F(GodModeFixture, ReleasingOneFrameBeforeTheEndLosesTheWholeCharge)
{
    BuildWorld();
    Press();
    RunTo(200.0f);
    Release();
    // A release hides only the meter; no trail or state signal follows, because god mode had not
    // begun at exactly 200.
    EXPECT_EQ(Events, (Strings{"DisableIndicator"}));
    RunTo(200.5f);
    EXPECT_FALSE(GodModeManager::Active());

    Press(); // a fresh charge from 200.5
    // 400.5 is exactly 200 past the second press, so nothing is carried over from the first
    // charge.
    RunTo(400.5f);
    EXPECT_FALSE(GodModeManager::Active());
    RunTo(401.0f);
    EXPECT_TRUE(GodModeManager::Active());
}

TEST_F(GodModeFixture, ReleaseDuringGodModeDoesNotEndItAndNoChargeFollows)
{
    BuildWorld();
    ChargeFrom(0.0f);
    Events.clear();
    Release();
    Step();
    EXPECT_TRUE(GodModeManager::Active());
    EXPECT_TRUE(Events.empty());

    RunOutGodMode();
    // Taken after god mode has ended, so the comparison below counts only shows caused by the 300
    // units run with the press released, which is more than the 200 a charge needs.
    const int shows = IndicatorShows;
    const float end = Follower->AbsolutePosition();
    RunTo(end + 300.0f);
    EXPECT_EQ(IndicatorShows, shows);
    EXPECT_FALSE(GodModeManager::Active());
}

TEST_F(GodModeFixture, HoldingThroughTheEndStartsANewChargeFromWhereGodModeEnded)
{
    BuildWorld();
    ChargeFrom(0.0f);
    float endPosition = -1.0f;
    // The handler notes the position at the moment of the signal, because the runner has moved on
    // by the time RunOutGodMode and the extra steps return. It captures a local by reference and
    // is disposed before the test returns.
    eng::Subscription ended = GodModeManager::StateChange.Subscribe([&](bool on) {
        if (!on) {
            endPosition = Follower->AbsolutePosition();
        }
    });
    RunOutGodMode();
    Step(3); // the runner is back at its (here zero) run speed
    // The initial -1 would fail here if the end had never been signalled, and the distances below
    // would then mean nothing.
    ASSERT_GT(endPosition, 200.5f);

    RunTo(endPosition + 200.0f);
    EXPECT_FALSE(GodModeManager::Active());
    RunTo(endPosition + 200.5f);
    EXPECT_TRUE(GodModeManager::Active());
    ended.Dispose();
}

TEST_F(GodModeFixture, DisabledControlsEndAChargeButNotARunningGodMode)
{
    BuildWorld();
    Press();
    RunTo(100.0f);
    PlayerController::DisableControlling = true; // knocked out or past the finish
    Step();
    // No StateChange(false) is expected, since god mode never began; the trail is switched off all
    // the same.
    EXPECT_EQ(Events, (Strings{"DisableIndicator", "DisableTrail"}));
    PlayerController::DisableControlling = false;
    // The press is still held, yet 300 units with the controls back on start no charge; it takes
    // the Release below and a new press.
    RunTo(400.0f);
    EXPECT_FALSE(GodModeManager::Active());

    Release();
    ChargeFrom(500.0f);
    PlayerController::DisableControlling = true;
    // 100 frames are 2 s, within the 3 s that god mode lasts.
    Step(100);
    EXPECT_TRUE(GodModeManager::Active());
    RunOutGodMode();
}

TEST_F(GodModeFixture, LevelStartedEndsAChargeOrAGodMode)
{
    BuildWorld();
    Press();
    RunTo(100.0f);
    Hub::LevelStarted.Fire();
    // Checked without a step: the charge ends inside the Fire call.
    EXPECT_EQ(Events, (Strings{"DisableIndicator", "DisableTrail"}));
    RunTo(400.0f);
    EXPECT_FALSE(GodModeManager::Active());

    Release();
    ChargeFrom(500.0f);
    Events.clear();
    Hub::LevelStarted.Fire();
    EXPECT_FALSE(GodModeManager::Active());
    EXPECT_EQ(Events, (Strings{"DisableIndicator", "DisableTrail", "StateChange(false)"}));
    const int values = ValuesSent;
    // 200 frames are 4 s, longer than a whole god mode, so a surviving timer would have sent more
    // meter values or a second end.
    Step(200); // the god-mode timer is gone with it
    EXPECT_EQ(ValuesSent, values);
    EXPECT_EQ(Events.size(), 3u);
}

TEST_F(GodModeFixture, LosingFocusDropsTheChargeAndRegainingItDoesNothing)
{
    BuildWorld();
    Press();
    RunTo(100.0f);
    InputController::LostFocus.Fire(false);
    RunTo(150.0f);
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(IndicatorShows, 2);

    // The value true is what ends the charge and hides the meter.
    InputController::LostFocus.Fire(true);
    EXPECT_EQ(Events, (Strings{"DisableIndicator"}));
    InputController::LostFocus.Fire(false);
    // 250 units past the drop would be enough for a full charge, so this shows that the held press
    // does not start one.
    RunTo(400.0f);
    EXPECT_FALSE(GodModeManager::Active());
    EXPECT_EQ(IndicatorShows, 2);
}

} // namespace
} // namespace sightrun::test
