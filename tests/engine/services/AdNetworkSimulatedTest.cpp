/*
 * Drives the simulated ad network through initialising, loading, showing and closing, and checks
 * the events it raises and the history it keeps. Most tests move its clock by hand with Advance,
 * so delays pass instantly and exactly; the last one attaches it to a world and steps frames
 * instead. EventLog turns events into lines of text, which lets a test compare a whole sequence at
 * once, including events that must not occur. A video has to be loaded again after each show,
 * since showing uses it up.
 */
#include "engine/services/AdNetworkSimulated.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace eng {
namespace {

using ::testing::ElementsAre;

constexpr std::string_view Unit = "0123456789abcdef";

// Writes every event the network raises as one line, in order.
struct EventLog {
    // The handlers capture this object's address, so a log must stay where it was built. It
    // records only what happens after its construction, so tests that start it after MakeReady see
    // no initialising or loading lines.
    explicit EventLog(AdNetwork& network)
    {
        subs.push_back(network.Initialized().Subscribe([this](const AdNetworkConfiguration& c) {
            lines.push_back("initialized " + std::to_string(static_cast<int>(c.ConsentDialogState)));
        }));
        subs.push_back(network.RewardedLoaded().Subscribe([this](const std::string&) { lines.push_back("loaded"); }));
        subs.push_back(network.RewardedLoadFailed().Subscribe(
            [this](const std::string&, int code) { lines.push_back("load failed " + std::to_string(code)); }));
        subs.push_back(network.RewardedDisplayFailed().Subscribe(
            [this](const std::string&, int code) { lines.push_back("display failed " + std::to_string(code)); }));
        subs.push_back(
            network.RewardedDisplayed().Subscribe([this](const std::string&) { lines.push_back("displayed"); }));
        subs.push_back(network.RewardedClicked().Subscribe([this](const std::string&) { lines.push_back("clicked"); }));
        subs.push_back(network.RewardedReceived().Subscribe(
            [this](const std::string&, const AdReward& r) { lines.push_back("reward " + r.Label); }));
        subs.push_back(network.RewardedHidden().Subscribe([this](const std::string&) { lines.push_back("hidden"); }));
    }
    ~EventLog()
    {
        // Detaches the handlers before the lines they write to are destroyed.
        for (Subscription& sub : subs) {
            sub.Dispose();
        }
    }
    std::vector<Subscription> subs;
    std::vector<std::string> lines;
};

// Gives each phase a different length and keeps a finished video open until Close is called, so a
// test can inspect the state after the end.
SimulatedAdNetwork::Settings QuickSettings()
{
    SimulatedAdNetwork::Settings settings;
    settings.InitializeSeconds = 0.5f;
    settings.LoadSeconds = 1.0f;
    settings.VideoSeconds = 4.0f;
    settings.CloseAvailableAfterSeconds = 1.0f;
    settings.CloseWhenFinished = false;
    return settings;
}

// An initialised network with a ready video of `Unit`.
void MakeReady(SimulatedAdNetwork& network)
{
    // The order matters, as a load before initialisation is refused. Each Advance matches the
    // delay set in QuickSettings, so both phases are complete on return.
    network.InitializeSdk();
    network.Advance(0.5f);
    network.LoadRewardedAd(Unit);
    network.Advance(1.0f);
}

TEST(SimulatedAdNetworkTest, InitialisesAndLoadsAfterTheirDelays)
{
    SimulatedAdNetwork network(QuickSettings());
    EventLog log(network);

    network.LoadRewardedAd(Unit); // before initialisation: refused at once
    network.InitializeSdk();
    network.Advance(0.4f);
    EXPECT_FALSE(network.IsInitialized());
    // Together with the 0.4 before it this reaches the 0.5 s delay.
    network.Advance(0.1f);
    EXPECT_TRUE(network.IsInitialized());

    network.LoadRewardedAd(Unit);
    network.LoadRewardedAd(Unit); // already loading: no second load
    network.Advance(0.9f);
    EXPECT_FALSE(network.IsRewardedAdReady(Unit));
    // The total of 1.05 s goes slightly past the 1 s delay, so rounding in the sum cannot hold the
    // load back.
    network.Advance(0.15f);
    EXPECT_TRUE(network.IsRewardedAdReady(Unit));
    EXPECT_FALSE(network.IsRewardedAdReady("fedcba9876543210"));

    // One loaded line for two accepted-looking calls shows that the repeated load was ignored,
    // while the early one failed with -24.
    EXPECT_THAT(log.lines, ElementsAre("load failed -24", "initialized 1", "loaded"));
}

TEST(SimulatedAdNetworkTest, FailureShareDecidesLoads)
{
    struct Case {
        float chance;
        bool someLoad;
        bool someFail;
    };
    for (const Case c : {Case{0.0f, true, false}, Case{0.5f, true, true}, Case{1.0f, false, true}}) {
        SCOPED_TRACE(c.chance);
        // Seeding anew for each case makes the draws repeatable, so the middle case gives the same
        // mix of results on each run.
        Random::Seed(7);
        SimulatedAdNetwork::Settings settings = QuickSettings();
        settings.LoadFailureChance = c.chance;
        SimulatedAdNetwork network(settings);
        network.InitializeSdk();
        network.Advance(0.5f);
        EventLog log(network);
        for (int i = 0; i < 40; ++i) {
            network.LoadRewardedAd(Unit);
            network.Advance(1.0f);
            // After a failed load nothing is ready and the next round simply loads again. After a
            // success the video must be shown, finished and closed first.
            if (network.IsRewardedAdReady(Unit)) {
                network.ShowRewardedAd(Unit); // use it up so that the next load runs
                network.Advance(4.0f);
                network.Close();
            }
        }
        const auto loaded = std::count(log.lines.begin(), log.lines.end(), "loaded");
        const auto failed = std::count(log.lines.begin(), log.lines.end(), "load failed 204");
        // Each of the 40 rounds ends in exactly one of the two results, so none was skipped or
        // reported twice.
        EXPECT_EQ(loaded + failed, 40);
        EXPECT_EQ(loaded > 0, c.someLoad);
        EXPECT_EQ(failed > 0, c.someFail);
    }
}

TEST(SimulatedAdNetworkTest, WatchedVideoGrantsTheRewardOnceAtItsEnd)
{
    SimulatedAdNetwork network(QuickSettings());
    MakeReady(network);
    EventLog log(network);

    network.SetMuted(true);
    network.ShowRewardedAd(Unit);
    EXPECT_FALSE(network.IsRewardedAdReady(Unit)); // the shown video is used up
    EXPECT_TRUE(network.Overlay().Showing);
    EXPECT_TRUE(network.Overlay().Muted);
    EXPECT_FLOAT_EQ(network.Overlay().RemainingSeconds, 4.0f);
    network.ShowRewardedAd(Unit); // a second show while one plays fails
    network.ClickLearnMore();
    network.Advance(4.0f);
    EXPECT_TRUE(network.Overlay().RewardGranted);
    EXPECT_FLOAT_EQ(network.Overlay().RemainingSeconds, 0.0f);
    network.Advance(1.0f); // the end card stays until closed, without a second reward
    EXPECT_TRUE(network.Close());
    EXPECT_FALSE(network.Overlay().Showing);

    // The second show fails without disturbing the video that is playing. The reward line is the
    // log's own prefix followed by the label, which is also the word reward.
    EXPECT_THAT(log.lines, ElementsAre("displayed", "display failed -24", "clicked", "reward reward", "hidden"));
}

TEST(SimulatedAdNetworkTest, ClosingEarlyGivesNoReward)
{
    SimulatedAdNetwork network(QuickSettings());
    MakeReady(network);
    EventLog log(network);

    network.ShowRewardedAd(Unit);
    network.Advance(0.5f);
    EXPECT_FALSE(network.Overlay().CloseAvailable);
    EXPECT_FALSE(network.Close()); // the close button is not there yet
    // Brings the total to 1 s, the moment closing becomes available, with 4 - 1 = 3 s of video
    // left.
    network.Advance(0.5f);
    EXPECT_TRUE(network.Overlay().CloseAvailable);
    EXPECT_FLOAT_EQ(network.Overlay().RemainingSeconds, 3.0f);
    EXPECT_TRUE(network.Close());
    // Time running on well past the video's length must not bring a late reward.
    network.Advance(10.0f);

    EXPECT_THAT(log.lines, ElementsAre("displayed", "hidden"));
}

TEST(SimulatedAdNetworkTest, ShowWithoutReadyVideoFails)
{
    SimulatedAdNetwork network(QuickSettings());
    EventLog log(network);
    network.ShowRewardedAd(Unit);
    network.InitializeSdk();
    network.Advance(0.5f);
    network.ShowRewardedAd(Unit);
    EXPECT_FALSE(network.Overlay().Showing);
    // A show fails with the same code before initialisation and after it, as in both cases no
    // video was loaded.
    EXPECT_THAT(log.lines, ElementsAre("display failed -24", "initialized 1", "display failed -24"));
}

/// The network's history as its debugging screen words it, oldest first.
std::vector<std::string> Described(const SimulatedAdNetwork& network)
{
    std::vector<std::string> lines;
    for (const AdNetworkHistoryEntry& entry : network.History()) {
        lines.push_back(entry.Describe());
    }
    return lines;
}

TEST(SimulatedAdNetworkTest, HistoryKeepsLoadsFailuresAndHowEachVideoEnded)
{
    Random::Seed(3);
    SimulatedAdNetwork::Settings settings = QuickSettings();
    SimulatedAdNetwork network(settings);
    network.LoadRewardedAd(Unit); // before initialisation
    network.InitializeSdk();
    network.Advance(0.5f);

    settings.LoadFailureChance = 1.0f;
    // The network works from its own settings, so a change to the local copy counts only once it
    // is passed in. A chance of 1 makes the next load fail for certain, and 0 makes the later ones
    // succeed.
    network.SetSettings(settings);
    network.LoadRewardedAd(Unit);
    network.Advance(1.0f);
    settings.LoadFailureChance = 0.0f;
    network.SetSettings(settings);
    network.LoadRewardedAd(Unit);
    network.Advance(1.0f);

    // Set before the show, because the history entry records whether that video was personalised.
    network.SetHasUserConsent(true);
    network.ShowRewardedAd(Unit);
    network.ClickLearnMore();
    network.Advance(4.0f); // watched to the end
    network.Close();

    network.LoadRewardedAd(Unit);
    network.Advance(1.0f);
    network.SetHasUserConsent(false);
    network.ShowRewardedAd(Unit);
    // The video lasts 4 s and can be closed from 1 s on, so at 1.5 s Close works but the reward
    // has not been earned.
    network.Advance(1.5f);
    network.Close();              // before the end: no reward
    network.ShowRewardedAd(Unit); // nothing ready

    EXPECT_THAT(Described(network),
                ElementsAre("load failed (-24)", "load started", "load failed (204)", "load started", "loaded",
                            "shown, personalised", "clicked", "rewarded", "closed", "load started", "loaded",
                            "shown, not personalised", "closed early", "show failed (-24)"));
    for (const AdNetworkHistoryEntry& entry : network.History()) {
        EXPECT_EQ(entry.AdUnitId, Unit);
    }
    // Entries carry the network's own clock, the sum of all the Advance calls: 9 s here. The last
    // show happens at that same moment, as closing takes no time.
    EXPECT_FLOAT_EQ(network.History().back().AtSeconds, 0.5f + 1.0f + 1.0f + 4.0f + 1.0f + 1.5f);

    const std::vector<AdUnitSummary> units = network.Units();
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].AdUnitId, Unit);
    EXPECT_EQ(units[0].State, "idle");
    // Three loads were started, two of which succeeded. The load refused before initialisation
    // counts neither as a load nor as a failure, and the failed show is not counted either, which
    // leaves the one 204.
    EXPECT_EQ(units[0].Loads, 3);
    EXPECT_EQ(units[0].Failures, 1);
}

TEST(SimulatedAdNetworkTest, HistoryKeepsOnlyTheNewestEntries)
{
    SimulatedAdNetwork network(QuickSettings());
    network.InitializeSdk();
    network.Advance(0.5f);
    // Shows without a video each add one failure, with the attempt's number as the unit.
    const std::size_t attempts = SimulatedAdNetwork::HistoryLength + 7;
    for (std::size_t i = 0; i < attempts; ++i) {
        network.ShowRewardedAd(std::to_string(i));
    }
    ASSERT_EQ(network.History().size(), SimulatedAdNetwork::HistoryLength);
    // With seven attempts more than fit, attempts 0 to 6 have been dropped and the oldest entry
    // left is number 7.
    EXPECT_EQ(network.History().front().AdUnitId, std::to_string(attempts - SimulatedAdNetwork::HistoryLength));
    EXPECT_EQ(network.History().back().AdUnitId, std::to_string(attempts - 1));
}

TEST(SimulatedAdNetworkTest, TheDebuggingScreenOpensWhenAskedAndClosesFromItsWindow)
{
    SimulatedAdNetwork network(QuickSettings());
    EXPECT_FALSE(network.IsMediationDebuggerOpen());
    // Opening goes through the general interface, while the open state and closing are reached on
    // the simulated class.
    AdNetwork& asGameSeesIt = network;
    asGameSeesIt.ShowMediationDebugger();
    EXPECT_TRUE(network.IsMediationDebuggerOpen());
    network.CloseMediationDebugger();
    EXPECT_FALSE(network.IsMediationDebuggerOpen());
}

class SimulatedAdNetworkWorldTest : public test::WorldFixture {};

TEST_F(SimulatedAdNetworkWorldTest, AttachedNetworkRunsOnRealTimeAndDismissesFinishedVideo)
{
    SimulatedAdNetwork::Settings settings = QuickSettings();
    settings.CloseWhenFinished = true;
    settings.ConsentDialogState = ConsentDialogState::DoesNotApply;
    // Held by pointer so that the test can destroy the network while the world is still running.
    auto network = std::make_unique<SimulatedAdNetwork>(settings);
    EventLog log(*network);
    network->Attach(World());
    Time::SetTimeScale(0.0f); // game time stands still; the network does not

    // Each wait is a little longer than its delay, so rounding in the frame sums does no harm: 0.6
    // s for 0.5, 1.1 s for 1 and 4.5 s for 4.
    FrameSeconds = 0.1f;
    network->InitializeSdk();
    Step(6);
    network->LoadRewardedAd(Unit);
    Step(11);
    ASSERT_TRUE(network->IsRewardedAdReady(Unit));
    network->ShowRewardedAd(Unit);
    Step(45);
    network.reset();
    Step(); // detached: the world runs on without it

    // The hidden line appears although Close was never called, because the finished video
    // dismisses itself with these settings.
    EXPECT_THAT(log.lines, ElementsAre("initialized 2", "loaded", "displayed", "reward reward", "hidden"));
}

} // namespace
} // namespace eng
