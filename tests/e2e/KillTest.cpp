// What a killed game keeps: the bot plays, the process is killed without warning (SIGKILL, no
// handler runs), and the record on disk must hold every level completed more than a second before.

#include "tests/support/RunningApp.h"

#include "engine/core/Log.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "game/GameValues.h"
#include "game/PlayerDataFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace sightrun::test {
namespace {

using namespace std::chrono_literals;
using Clock = RunningApp::Clock;

/// How long a completed level may take to reach the disk.
constexpr auto SaveWithin = 1s;

class KillTest : public ::testing::Test {
protected:
    KillTest()
    {
        eng::Log::SetConsoleEnabled(false);
        Root =
            std::filesystem::temp_directory_path() / ("sightrun-kill-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Root);
    }
    ~KillTest() override
    {
        std::error_code ec;
        std::filesystem::remove_all(Root, ec);
        eng::Log::Reset();
    }

    /// A bot run on a new data directory `data`, seeded with `seed`, until it is killed.
    static std::vector<std::string> BotRun(const std::filesystem::path& data, int seed)
    {
        return {"--headless", "--autoplay",  "--frames", "100000000",
                "--data-dir", data.string(), "--seed",   std::to_string(seed)};
    }

    /// Kills `app` at `when` and reads what the run left: the stored level, or -1 without a
    /// record. Also counts the level completions printed before `when` minus `SaveWithin`, or all
    /// of them when the bot finished the last level first and the run ended on its own (with exit
    /// code 0, `endedFirst` set).
    static int KillAndReadLevel(RunningApp& app, Clock::time_point when, const std::filesystem::path& data,
                                int& completedBefore, bool* endedFirst = nullptr)
    {
        const bool finished = app.WaitForLine("sightrun: the bot completed the last level", when);
        app.Signal(SIGKILL);
        const int exitCode = app.Wait();
        if (endedFirst != nullptr) {
            *endedFirst = finished;
        }
        EXPECT_EQ(exitCode, finished ? 0 : -1) << app.Output();
        completedBefore = static_cast<int>(std::count_if(app.Lines().begin(), app.Lines().end(), [&](const auto& line) {
            return (finished || line.Arrived + SaveWithin <= when) &&
                   line.Text.find(" completed") != std::string::npos && line.Text.rfind("sightrun: level ", 0) == 0;
        }));
        std::string error;
        const auto store = eng::OpenSqlitePreferenceStore(data / std::string(eng::PreferenceFileName), error);
        if (!store) {
            return -1;
        }
        const auto text = store->GetString(GameValues::PlayerDataKey);
        std::vector<std::string> problems;
        const auto record = text ? PlayerDataFormat::Read(*text, problems) : std::nullopt;
        EXPECT_TRUE(problems.empty()) << *text;
        return record ? record->CurrentLevel : -1;
    }

    std::filesystem::path Root;
};

// Half a minute under the sanitizers; scripts/test-bot runs it in the release build.
TEST_F(KillTest, DISABLED_KilledASecondAfterALevelCompletionKeepsIt)
{
    RunningApp app(BotRun(Root, 7));
    ASSERT_TRUE(app.WaitForLine("sightrun: level 1 completed", Clock::now() + 3min)) << app.Output();
    int completed = 0;
    const int level = KillAndReadLevel(app, app.Lines().back().Arrived + SaveWithin, Root, completed);
    EXPECT_EQ(completed, 1);
    EXPECT_GE(level, 1) << app.Output();
}

// Thirty runs killed at seeded moments, two at a time (each kill still lands at its own moment);
// too slow for the sanitizer suite, so scripts/test-bot runs it in the release build.
TEST_F(KillTest, DISABLED_KilledAtRandomMomentsNeverLosesALevelCompletedASecondBefore)
{
    constexpr int Runs = 30;
    constexpr int AtOnce = 2;
    std::mt19937 random(13);
    // Over the first levels, which the bot finishes about a second apart, and beyond.
    std::uniform_int_distribution<int> killAfterMs(500, 4500);
    int completions = 0;
    int endedFirst = 0;
    for (int first = 0; first < Runs; first += AtOnce) {
        struct Victim {
            int run = 0;
            std::filesystem::path data;
            std::unique_ptr<RunningApp> app;
            Clock::time_point when;
        };
        std::vector<Victim> victims;
        for (int run = first; run < std::min(first + AtOnce, Runs); ++run) {
            Victim& victim = victims.emplace_back();
            victim.run = run;
            victim.data = Root / std::to_string(run);
            victim.app = std::make_unique<RunningApp>(BotRun(victim.data, run));
            ASSERT_TRUE(victim.app->Started());
            victim.when = Clock::now() + std::chrono::milliseconds(killAfterMs(random));
        }
        // The earlier kill first, so that the later one is not delayed past its moment.
        std::sort(victims.begin(), victims.end(), [](const Victim& a, const Victim& b) { return a.when < b.when; });
        for (Victim& victim : victims) {
            int completedBefore = 0;
            bool ended = false;
            const int level = KillAndReadLevel(*victim.app, victim.when, victim.data, completedBefore, &ended);
            completions += completedBefore;
            endedFirst += ended ? 1 : 0;
            // No record at all is only right when nothing was completed yet.
            EXPECT_GE(std::max(level, 0), completedBefore) << "run " << victim.run << ":\n" << victim.app->Output();
        }
    }
    std::printf("kill test: %d runs (%d ended by the bot before the kill), %d level completions older than a "
                "second at the kill, none lost\n",
                Runs, endedFirst, completions);
}

} // namespace
} // namespace sightrun::test
