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
    // These are EXPECT checks, not ASSERT, so a failed one still lets the trace file be removed
    // below.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ran 30 frames headless"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(trace));
    std::filesystem::remove(trace);
}

TEST(AppTest, BadArgumentsAreRefused)
{
    struct Case {
        const char* arguments;
        // An empty string is found at position 0 of any output, so such a case checks only the
        // exit code and that nothing ran.
        const char* says; ///< part of the refusal; empty: any
    };
    // The quoted '' relies on the shell to pass an empty argument. 1e3 starts with a valid digit,
    // so reading only the leading 1 would wrongly accept it, and 99999999999 is beyond a 32-bit
    // integer.
    const Case cases[] = {
        {"--frames 0", "--frames: must be a positive number, not '0'"},
        {"--frames -3", "must be a positive number"},
        {"--frames many", "must be a positive number"},
        {"--frames 1e3", "must be a positive number"},
        {"--frames 99999999999", "must be a positive number"},
        {"--data-dir ''", "--data-dir: must name a directory, not be empty"},
        {"--samples 0", "--samples"},
        {"--samples 17", "--samples"},
        {"--no-such-option", ""},
    };
    for (const Case& c : cases) {
        const RunResult run = RunApp(c.arguments);
        EXPECT_NE(run.exitCode, 0) << c.arguments;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << ": " << run.output;
        // The run summary must be missing too: a bad argument has to end the program before it
        // plays frames, not merely change its exit code.
        EXPECT_EQ(run.output.find("sightrun: ran"), std::string::npos) << c.arguments << ": " << run.output;
    }
    // The arguments are well formed here; the failure comes from the trace's folder not existing,
    // so it is checked apart from the table.
    const RunResult unwritable = RunApp("--frames 1 --trace /nonexistent-dir/trace.jsonl");
    EXPECT_NE(unwritable.exitCode, 0);
    EXPECT_NE(unwritable.output.find("Cannot write the trace file"), std::string::npos) << unwritable.output;
}

TEST(AppTest, ContentIsFoundBesideTheProgramNotInTheWorkingDirectory)
{
    // A folder named "content" where the game is started from, holding no game.
    const std::filesystem::path planted = ScratchPath("sightrun-planted");
    std::filesystem::create_directories(planted / "content" / "scenes");
    std::ofstream(planted / "content" / "scenes" / "Game.json") << "{}";
    // The second argument goes in front of the command, so the program starts with the planted
    // folder as its working directory.
    const RunResult run = RunApp("--headless --frames 2", "cd " + planted.string() + " &&");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Using the content folder '" + (planted / "content").string()), std::string::npos)
        << run.output;
    // Without this check the one above would also pass if the message were never printed or were
    // worded differently.
    EXPECT_NE(run.output.find("Using the content folder '"), std::string::npos) << run.output;
    std::filesystem::remove_all(planted);
}

} // namespace
