// Timed scripts: what a script file may say, what a broken one does to a run, and that a
// scripted press reaches the runner through the game's own input.

#include "tests/support/RunApp.h"
#include "tests/support/SeedRecord.h"

#include "app/TimedScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

using sightrun::app::ScriptAction;
using sightrun::app::TimedScript;

using sightrun::test::ConsentAnsweredRecord;
using sightrun::test::RunApp;
using sightrun::test::RunResult;
using sightrun::test::ScratchPath;
using sightrun::test::SeedRecord;

// The stream is a temporary, so the file is flushed and closed at the end of that statement and is
// complete before any run reads it. Opening it this way also empties a file left under the same
// name, so text from an earlier run can't leak into this one. Callers remove the file themselves.
std::filesystem::path WriteTempFile(const std::string& name, const std::string& text)
{
    const std::filesystem::path path = ScratchPath(name);
    std::ofstream(path) << text;
    return path;
}

/// The frame count of the run's closing line ("ran 63 frames ..."), or -1.
int FramesRan(const std::string& output)
{
    // The match keeps iterators into `output`, which is why the text is taken by reference to the
    // caller's string and read before returning. "ran 63 frames" captures "63" and gives 63. The
    // -1 for a missing line fails the lower bounds the caller checks, while an upper bound alone
    // would let it pass.
    std::smatch match;
    return std::regex_search(output, match, std::regex("ran ([0-9]+) frames")) ? std::stoi(match[1]) : -1;
}

// The script is deliberately out of order: focus at 3.0 stands first in the file and comes out
// fifth, and quit at 5.5 stands last but comes out before the tap at 6. Sorting by "at" alone
// can't place the "after" entry, so its place is checked separately.
TEST(ScriptTest, ReadsEveryActionInTimeOrder)
{
    std::string error;
    const auto script = TimedScript::Parse(R"([
        {"at": 3.0, "do": "focus", "value": false},
        {"at": 0.5, "do": "show-screen", "screen": "InGameScreen"},
        {"at": 1.0, "do": "press", "x": 10, "y": 20},
        {"at": 2.5, "do": "release"},
        {"at": 2.5, "do": "pause", "value": true},
        {"at": 4, "do": "rotate", "value": "LandscapeLeft"},
        {"at": 5, "do": "tap", "target": "Interface/Screens/MainMenuScreen/TapToPlay"},
        {"at": 6, "do": "tap", "target": "Interface/Screens/LevelCompleteScreen/Collect", "wait": 2.5},
        {"after": 0.5, "do": "autoplay", "value": true},
        {"at": 5.5, "do": "quit"}])",
                                           error);
    // Must be an ASSERT: the next line dereferences the script, and a refused one holds nothing.
    // The parse error is printed as the reason.
    ASSERT_TRUE(script) << error;
    const auto& actions = script->Actions();
    ASSERT_EQ(actions.size(), 10u);
    EXPECT_EQ(actions[0].What, ScriptAction::Kind::ShowScreen);
    EXPECT_EQ(actions[0].Screen, sightrun::EScreenType::InGameScreen);
    EXPECT_EQ(actions[1].What, ScriptAction::Kind::Press);
    EXPECT_EQ(actions[1].Position, eng::Vec2(10.0f, 20.0f));
    // Equal times keep the file's order.
    EXPECT_EQ(actions[2].What, ScriptAction::Kind::Release);
    // The release gives no "x" or "y", so the parser has to fill in the default touch position.
    EXPECT_EQ(actions[2].Position, TimedScript::DefaultTouchPosition);
    EXPECT_EQ(actions[3].What, ScriptAction::Kind::Pause);
    EXPECT_TRUE(actions[3].Value);
    EXPECT_EQ(actions[4].What, ScriptAction::Kind::Focus);
    EXPECT_FALSE(actions[4].Value);
    EXPECT_EQ(actions[5].Orientation, eng::DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(actions[6].What, ScriptAction::Kind::Tap);
    EXPECT_EQ(actions[6].Target, "Interface/Screens/MainMenuScreen/TapToPlay");
    // Without a "wait" the tap holds 0, meaning it doesn't wait for its target. The later tap
    // gives 2.5 and keeps it.
    EXPECT_EQ(actions[6].WaitSeconds, 0.0f);
    EXPECT_EQ(actions[7].What, ScriptAction::Kind::Quit);
    EXPECT_EQ(actions[8].WaitSeconds, 2.5f);
    // An action timed from the one before it stays behind it.
    EXPECT_EQ(actions[9].What, ScriptAction::Kind::Autoplay);
    EXPECT_EQ(actions[9].After, 0.5f);
    // Index is the entry's place in the file, counted from 0, not its place in the sorted list:
    // autoplay is the ninth entry written, so 8, though it sits at position 9 here. Messages such
    // as "action 1 ..." can thus point at what the script's writer sees.
    EXPECT_EQ(actions[9].Index, 8u);
    EXPECT_TRUE(actions[9].Value);
    EXPECT_TRUE(script->UsesAutoplay());
}

// Each row pairs a script with a piece of the message it must produce. The pieces are kept short
// so that rewording the rest of a message, or changing the upper limit after "outside 0", doesn't
// break the test. Some rows guard against lenient reading: 1 isn't taken for true, 1e300 is a
// valid number but out of range, and a "wait" of 0 is refused although leaving it out is allowed.
// The row expecting "action 1" has a good first entry, so it proves that the index names the
// faulty one.
TEST(ScriptTest, RefusesBrokenScriptsNamingTheFault)
{
    const std::pair<const char*, const char*> cases[] = {
        {"[{\"at\": 1, \"do\": \"press\"", "is not JSON"},
        {"{\"at\": 1, \"do\": \"press\"}", "is not a list"},
        {"[3]", "action 0 is not an object"},
        {"[{\"do\": \"press\"}]", "needs \"at\""},
        {"[{\"at\": -1, \"do\": \"press\"}]", "outside 0"},
        {"[{\"at\": 1e300, \"do\": \"press\"}]", "outside 0"},
        {"[{\"after\": -2, \"do\": \"press\"}]", "\"after\" outside 0"},
        {"[{\"at\": 1, \"after\": 1, \"do\": \"press\"}]", "needs \"at\" (or \"after\" instead)"},
        {"[{\"at\": 1, \"do\": \"jump\"}]", "unknown action \"jump\""},
        {"[{\"at\": 1, \"do\": \"press\", \"value\": true}]", "unknown key \"value\""},
        {"[{\"at\": 1, \"do\": \"press\", \"x\": \"left\"}]", "not a screen coordinate"},
        {"[{\"at\": 1, \"do\": \"focus\"}]", "needs \"value\": true or false"},
        {"[{\"at\": 1, \"do\": \"pause\", \"value\": 1}]", "needs \"value\": true or false"},
        {"[{\"at\": 1, \"do\": \"rotate\", \"value\": \"Sideways\"}]", "\"rotate\" needs"},
        {"[{\"at\": 1, \"do\": \"show-screen\", \"screen\": \"Unknown\"}]", "\"show-screen\" needs"},
        {"[{\"at\": 0, \"do\": \"press\"}, {\"at\": 1, \"do\": \"release\", \"y\": null}]", "action 1"},
        {"[{\"at\": 1, \"do\": \"tap\"}]", "\"tap\" needs \"target\""},
        {"[{\"at\": 1, \"do\": \"tap\", \"target\": \"\"}]", "\"tap\" needs \"target\""},
        {"[{\"at\": 1, \"do\": \"tap\", \"target\": 3}]", "\"tap\" needs \"target\""},
        {"[{\"at\": 1, \"do\": \"tap\", \"target\": \"A\", \"x\": 1}]", "unknown key \"x\""},
        {"[{\"at\": 1, \"do\": \"tap\", \"target\": \"A\", \"wait\": 0}]", "\"wait\" that is not"},
        {"[{\"at\": 1, \"do\": \"tap\", \"target\": \"A\", \"wait\": \"long\"}]", "\"wait\" that is not"},
        {"[{\"at\": 1, \"do\": \"tap\", \"target\": \"A\", \"wait\": 1e9}]", "\"wait\" that is not"},
        {"[{\"at\": 1, \"do\": \"autoplay\"}]", "needs \"value\": true or false"},
        {"[{\"at\": 1, \"do\": \"quit\", \"value\": true}]", "unknown key \"value\""},
    };
    for (const auto& [text, fault] : cases) {
        // Declared inside the loop so that a message from one row can't satisfy the next.
        std::string error;
        // EXPECT rather than ASSERT, so one failing row doesn't hide the rows after it. The script
        // text is printed because the rows have no names.
        EXPECT_FALSE(TimedScript::Parse(text, error)) << text;
        EXPECT_NE(error.find(fault), std::string::npos) << text << " -> " << error;
    }
}

TEST(ScriptTest, BrokenOrMissingScriptEndsTheRunCleanly)
{
    // Valid JSON whose "do" is a number, so the fault is found when the action is read and not by
    // the JSON parser.
    const std::filesystem::path broken = WriteTempFile("sightrun-broken-script.json", "[{\"at\": 1, \"do\": 7}]");
    // The frame limit keeps the run short should the script wrongly be accepted. In that case the
    // run would reach its normal end, and the exit code of 1 is what tells the two apart.
    const RunResult badAction = RunApp("--headless --frames 5 --script " + broken.string());
    EXPECT_EQ(badAction.exitCode, 1) << badAction.output;
    EXPECT_NE(badAction.output.find("action 0 needs \"do\""), std::string::npos) << badAction.output;
    std::filesystem::remove(broken);

    // The folder itself doesn't exist, so opening the file fails. The message must repeat the path
    // as it was given on the command line.
    const RunResult missing = RunApp("--headless --frames 5 --script /nonexistent-dir/script.json");
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    EXPECT_NE(missing.output.find("Cannot read the script '/nonexistent-dir/script.json'"), std::string::npos)
        << missing.output;
}

// Plays a level by script and reads the result from the trace, not from the app's state. At 60
// frames a second the 150 frames last 2.5 s, which leaves a second after the release at 1.5 s. The
// press gives no position and so uses the default one.
TEST(ScriptTest, ScriptedPressStartsAndMovesTheRunner)
{
    const std::filesystem::path script = WriteTempFile("sightrun-script.json", R"([
        {"at": 0.3, "do": "show-screen", "screen": "InGameScreen"},
        {"at": 0.5, "do": "press"},
        {"at": 1.5, "do": "release"}])");
    // Created empty before the run, so signals left by an earlier run can't make the checks below
    // pass.
    const std::filesystem::path trace = WriteTempFile("sightrun-script-trace.jsonl", "");
    const std::filesystem::path data = ScratchPath("sightrun-script-data");
    // A player who continued the consent notice on an earlier start: the lobby comes first.
    SeedRecord(data, ConsentAnsweredRecord);
    // The fixed seed makes the run repeatable, and the data folder is the one seeded just above,
    // so the saved record must be written before this call.
    const RunResult run = RunApp("--headless --frames 150 --seed 1 --data-dir " + data.string() + " --script " +
                                 script.string() + " --trace " + trace.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;

    std::ifstream lines(trace);
    std::string line;
    bool started = false;
    bool launched = false;
    float furthest = 0.0f;
    while (std::getline(lines, line)) {
        // The closing quote in the search text matters: without it "LevelStarted" would also match
        // the "LevelStartedAnalytic" lines, and the two checks would no longer be independent.
        started = started || line.find("\"signal\":\"LevelStarted\"") != std::string::npos;
        launched = launched || line.find("\"signal\":\"LevelStartedAnalytic\"") != std::string::npos;
        // The payload key is part of the search text, so a match guarantees that the second find
        // below succeeds.
        const std::size_t progress = line.find("\"signal\":\"LevelProgressChanged\",\"payload\":");
        if (progress != std::string::npos) {
            // The 10 skips the characters of "payload": with its quotes and colon. std::stof reads
            // the number there and stops at the first character that can't belong to it. The
            // largest value is kept, so a later, smaller progress report doesn't undo an earlier
            // one.
            furthest = std::max(furthest, std::stof(line.substr(line.find("\"payload\":") + 10)));
        }
    }
    EXPECT_TRUE(started) << run.output;
    EXPECT_TRUE(launched) << run.output;
    EXPECT_GT(furthest, 0.0f) << "the runner did not move";

    // Reached even when a check above fails, as EXPECT doesn't leave the test. An ASSERT placed
    // earlier would skip this and leave the files behind.
    std::filesystem::remove(script);
    std::filesystem::remove(trace);
    std::filesystem::remove_all(data);
}

// Neither tap has a "wait", so a target that isn't found is reported and passed over, and the run
// still ends with 0. Compare the waiting taps in the next test, where a missing target ends the
// run with 1.
TEST(ScriptTest, TapOnTheLobbysTapAreaStartsTheRunAndAnUnknownTargetIsSkipped)
{
    const std::filesystem::path script = WriteTempFile("sightrun-tap-script.json", R"([
        {"at": 0.3, "do": "tap", "target": "Interface/Screens/NoSuchScreen/Button"},
        {"at": 0.5, "do": "tap", "target": "Interface/Screens/MainMenuScreen/TapToPlay"}])");
    const std::filesystem::path trace = WriteTempFile("sightrun-tap-trace.jsonl", "");
    const std::filesystem::path data = ScratchPath("sightrun-tap-data");
    // A player who continued the consent notice on an earlier start: the lobby comes first.
    SeedRecord(data, ConsentAnsweredRecord);
    // 90 frames are 1.5 s, a second past the tap at 0.5 s.
    const RunResult run = RunApp("--headless --frames 90 --seed 1 --data-dir " + data.string() + " --script " +
                                 script.string() + " --trace " + trace.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("no interface element 'Interface/Screens/NoSuchScreen/Button' to tap"), std::string::npos)
        << run.output;

    std::ifstream lines(trace);
    std::string line;
    // Negative means no launch seen yet. It also fails the check below if the signal never comes.
    float launchedAt = -1.0f;
    while (std::getline(lines, line)) {
        // Takes the first launch and ignores later ones; a later time would hide a level started
        // too early.
        if (launchedAt < 0.0f && line.find("\"signal\":\"LevelStartedAnalytic\"") != std::string::npos) {
            // The 7 skips "time": with its quotes and colon, leaving std::stof at the number.
            launchedAt = std::stof(line.substr(line.find("\"time\":") + 7));
        }
    }
    // The skipped tap at 0.3 s pressed nothing: the level starts with the real one.
    EXPECT_GE(launchedAt, 0.5f) << run.output;

    std::filesystem::remove(script);
    std::filesystem::remove(trace);
    std::filesystem::remove_all(data);
}

// Covers both ways a script can end a run before its frame limit: a waiting tap that times out,
// with exit code 1, and a quit action, with exit code 0.
TEST(ScriptTest, WaitingTapsFollowTheScreensAndATargetThatNeverComesEndsTheRun)
{
    // The lobby's tap area is there from the start; the complete screen, looked for from half a
    // second after that tap, does not come within a second.
    const std::filesystem::path script = WriteTempFile("sightrun-wait-script.json", R"([
        {"at": 0, "do": "tap", "target": "Interface/Screens/MainMenuScreen/TapToPlay", "wait": 5},
        {"after": 0.5, "do": "tap", "target": "Interface/Screens/LevelCompleteScreen/Collect", "wait": 1}])");
    const std::filesystem::path data = ScratchPath("sightrun-wait-data");
    // The huge frame limit is a backstop. If the script failed to end the run, the frame counts
    // checked below would be far too high.
    const RunResult run =
        RunApp("--headless --frames 100000 --seed 1 --data-dir " + data.string() + " --script " + script.string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("'Interface/Screens/LevelCompleteScreen/Collect' could not be tapped within 1.0 s"),
              std::string::npos)
        << run.output;
    // Shows that the first tap worked, so the timeout belongs to the second one.
    EXPECT_NE(run.output.find("level 1 started"), std::string::npos) << run.output;
    // About a second and a half of 60 frames a second, not the hundred thousand asked for.
    EXPECT_GT(FramesRan(run.output), 85);
    EXPECT_LT(FramesRan(run.output), 100);

    // Writes over the same path. Opening the file empties it, so nothing of the longer first
    // script remains after the new text.
    std::ofstream(script) << R"([{"at": 0.25, "do": "quit"}])";
    const RunResult quit =
        RunApp("--headless --frames 100000 --seed 1 --data-dir " + data.string() + " --script " + script.string());
    EXPECT_EQ(quit.exitCode, 0) << quit.output;
    // Quit at 0.25 s falls at about frame 15, and 11 to 24 are accepted. The lower bound also
    // catches a missing closing line, which counts as -1.
    EXPECT_GT(FramesRan(quit.output), 10);
    EXPECT_LT(FramesRan(quit.output), 25);

    std::filesystem::remove(script);
    std::filesystem::remove_all(data);
}

} // namespace
