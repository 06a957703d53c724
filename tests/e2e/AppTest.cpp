// Runs the sightrun executable the way a player or CI would and checks what it prints and writes.

#include "tests/support/RunApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using sightrun::test::RunApp;
using sightrun::test::RunResult;
using sightrun::test::ScratchPath;

TEST(AppTest, HeadlessRunReportsWhatItRanAndWritesTheTrace)
{
    const std::filesystem::path trace = ScratchPath("sightrun-trace.jsonl");
    const RunResult run = RunApp("--headless --frames 30 --trace " + trace.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ran 30 frames headless"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(trace));
    std::filesystem::remove(trace);
}

TEST(AppTest, BadArgumentsAreRefused)
{
    for (const char* arguments : {"--frames 0", "--frames many", "--no-such-option"}) {
        const RunResult run = RunApp(arguments);
        EXPECT_NE(run.exitCode, 0) << arguments;
    }
    const RunResult unwritable = RunApp("--frames 1 --trace /nonexistent-dir/trace.jsonl");
    EXPECT_NE(unwritable.exitCode, 0);
    EXPECT_NE(unwritable.output.find("Cannot write the trace file"), std::string::npos) << unwritable.output;
}

} // namespace
