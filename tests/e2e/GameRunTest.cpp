// A run of the game in this process, to see what it leaves behind in the game's static faces.

#include "app/GameRun.h"
#include "app/GameIdentity.h"
#include "core/SignalTrace.h"
#include "engine/data/Content.h"
#include "game/Startup.h"
#include "integration/AdsController.h"
#include "settings/SettingsRemoteAdapter.h"
#include "tests/support/RunApp.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace sightrun::test {
namespace {

struct RunCase {
    const char* Name;
    const char* TracePath;  ///< empty: no trace
    const char* ContentDir; ///< empty: the content the game is built with
    int ExitCode;
};

class GameRunTest : public ::testing::TestWithParam<RunCase> {
protected:
    GameRunTest()
    {
        eng::test::ResetEngineStatics();
        Startup::ResetStatics();
        app::ApplyGameIdentity();
    }
    ~GameRunTest() override
    {
        Startup::ResetStatics();
        eng::test::ResetEngineStatics();
        std::error_code ec;
        std::filesystem::remove_all(_dataDir, ec);
    }

    std::filesystem::path _dataDir = ScratchPath("game-run-data");
};

TEST_P(GameRunTest, EveryServiceTheRunInstalledIsRemovedWhenItEnds)
{
    const RunCase& run = GetParam();
    eng::Content::SetRoot(*run.ContentDir != '\0' ? run.ContentDir : SIGHTRUN_BUILT_CONTENT_DIR);
    app::RunOptions options;
    options.Headless = true;
    options.Frames = 3;
    options.DataDir = _dataDir.string();
    options.TracePath = run.TracePath;

    EXPECT_EQ(app::RunGame(options), run.ExitCode);
    // The services lived in the run; a static still pointing at one would point at freed memory.
    EXPECT_EQ(SettingsRemoteAdapter::GetRemoteConfig(), nullptr);
    EXPECT_EQ(SignalTrace::Active(), nullptr);
    EXPECT_EQ(AdsController::Network(), nullptr);
    EXPECT_FALSE(AdsController::NetworkReachable);
}

INSTANTIATE_TEST_SUITE_P(Endings, GameRunTest,
                         ::testing::Values(RunCase{"Played", "", "", 0},
                                           RunCase{"TraceFileCannotBeWritten", "/nonexistent-dir/trace.jsonl", "", 1},
                                           RunCase{"MainSceneIsMissing", "", "/nonexistent-dir", 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace sightrun::test
