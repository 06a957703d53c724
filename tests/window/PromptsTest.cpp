// The prompts in a window, tapped as a player would: a first start opens the consent notice before
// anything else and continuing it leads to the lobby; with the first rating prompt set to come
// after the second level, the prompt opens over that level's complete screen, and three stars and
// submit close it, reported with the rating, without sending the player to the store. The lobby's
// AWARDS then shows the two landmarks reached, highlighted, until the screen is closed.

#include "tests/support/RunApp.h"
#include "tests/support/SeedRecord.h"
#include "tests/window/ScriptedRun.h"
#include "tests/window/StoredRecord.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Named, not anonymous: the window tests are compiled as one unit, beside the other tests' helpers.
namespace prompts_visit {

using nlohmann::json;
using sightrun::test::AutoplayStep;
using sightrun::test::FindSignal;
using sightrun::test::RunApp;
using sightrun::test::RunResult;
using sightrun::test::ScratchPath;
using sightrun::test::SeedRecord;
using sightrun::test::StoredRecord;
using sightrun::test::TakeTrace;
using sightrun::test::TapWhenShown;

const std::string Screens = "Interface/Screens/";
const std::string Continue = Screens + "GDPRScreen/Card/Continue";
const std::string Lobby = Screens + "MainMenuScreen/TapToPlay";
const std::string Collect = Screens + "LevelCompleteScreen/Collect";
const std::string RateUs = Screens + "RateUsScreen/Card/";
const std::string Awards = Screens + "MainMenuScreen/Bottom/Achievements";
const std::string AwardsBack = Screens + "AchievementScreen/Back";
// The first two levels' landmarks, on the first page; a highlight can be tapped only while shown.
const std::string TowerHighlight =
    Screens + "AchievementScreen/Pages/Content/Page1/Grid/Left/Achievement_Tower/Highlight";
const std::string ArchHighlight =
    Screens + "AchievementScreen/Pages/Content/Page1/Grid/Middle/Achievement_Arch/Highlight";

/// Plays `script` in a window on the record in `data`, with the remote settings of `remote` and
/// `PATH` leading to `bin`; the hub's signals, one object per line. The run must end with exit
/// code 0, or with 1 and `failure` in its output when that is given.
std::vector<json> Play(const json& script, const std::filesystem::path& data, const std::filesystem::path& remote,
                       const std::filesystem::path& bin, const std::string& name, const std::string& failure = {})
{
    const std::filesystem::path scriptFile = ScratchPath("sightrun-prompts-" + name + ".json");
    const std::filesystem::path trace = ScratchPath("sightrun-prompts-" + name + ".jsonl");
    std::ofstream(scriptFile) << script.dump();
    const RunResult run = RunApp("--seed 1 --steady-frames" + sightrun::test::UnreadWindow + "--data-dir " +
                                     data.string() + " --remote-config " + remote.string() + " --script " +
                                     scriptFile.string() + " --trace " + trace.string(),
                                 "PATH=" + bin.string() + ":\"$PATH\"");
    EXPECT_EQ(run.exitCode, failure.empty() ? 0 : 1) << run.output;
    EXPECT_NE(run.output.find(failure), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("in a window"), std::string::npos) << run.output;
    std::filesystem::remove(scriptFile);
    return TakeTrace(trace);
}

TEST(PromptsTest, ConsentFirstThenTheRatingPromptOverTheSecondLevelsCompleteScreen)
{
    const std::filesystem::path data = ScratchPath("sightrun-prompts-data");
    const std::filesystem::path bin = ScratchPath("sightrun-prompts-bin");
    const std::filesystem::path opened = ScratchPath("sightrun-prompts-opened.txt");
    const std::filesystem::path remote = ScratchPath("sightrun-prompts-remote.json");
    std::filesystem::remove_all(data);
    std::filesystem::remove(opened);
    // Whatever the game opens goes through the desktop's opener, which here only writes it down.
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho \"$1\" >> '" << opened.string() << "'\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    std::ofstream(remote) << R"({"Rate_Us_First_Show_After_Level": 3})";

    // First opening: the notice comes before anything can be tapped, and continuing it leads to
    // the lobby, whose settings button can then be tapped.
    const json first = json::array({TapWhenShown(Continue, 30),
                                    TapWhenShown(Screens + "MainMenuScreen/Settings/Button", 10),
                                    {{"after", 0.5}, {"do", "quit"}}});
    const std::vector<json> firstRun = Play(first, data, remote, bin, "first");
    const int consent = FindSignal(firstRun, 0, "ShowGDPR");
    ASSERT_GE(consent, 0) << "no consent notice on a first start";
    const int continued = FindSignal(firstRun, consent, "GDPRUpdated");
    ASSERT_GE(continued, 0);
    EXPECT_EQ(FindSignal(firstRun, continued, "GoBack"), continued + 1) << "continuing did not go back to the lobby";
    EXPECT_EQ(FindSignal(firstRun, consent + 1, "ShowGDPR"), -1) << "a second notice";
    EXPECT_EQ(FindSignal(firstRun, 0, "LevelStartedAnalytic"), -1) << "a run began";

    // The first level counts as finished in between (the bot playing it would double the test's
    // time): the record leads to the second, with the first landmark reached and not yet seen, as
    // a finished first level leaves it.
    json record = StoredRecord(data);
    ASSERT_EQ(record.value("GDPRShown", false), true) << "the answer was not kept";
    record["CurrentLevel"] = 1;
    record["UnlockedAchievements"] = json::array({"Achievement_Tower"});
    record["NewAchievements"] = json::array({"Achievement_Tower"});
    SeedRecord(data, record.dump());

    // Second opening: no notice; the bot finishes the second level, whose complete screen brings
    // the prompt; three stars and submit, then the complete screen again, collected. In the next
    // lobby AWARDS shows both landmarks highlighted; closed and opened again, neither is, so the
    // last tap waits in vain and stops the script.
    const json second =
        json::array({TapWhenShown(Lobby, 30), AutoplayStep(true), TapWhenShown(RateUs + "Stars/Star3", 120),
                     AutoplayStep(false), TapWhenShown(RateUs + "Submit", 10), TapWhenShown(Collect, 30),
                     TapWhenShown(Awards, 60), TapWhenShown(TowerHighlight, 10), TapWhenShown(ArchHighlight, 10),
                     TapWhenShown(AwardsBack, 10), TapWhenShown(Awards, 10), TapWhenShown(TowerHighlight, 2)});
    const std::vector<json> secondRun =
        Play(second, data, remote, bin, "second", "'" + TowerHighlight + "' could not be tapped");
    EXPECT_EQ(FindSignal(secondRun, 0, "ShowGDPR"), -1) << "the notice came again";
    const int complete = FindSignal(secondRun, 0, "LevelComplete");
    ASSERT_GE(complete, 0) << "the bot did not finish the second level";
    const int prompt = FindSignal(secondRun, 0, "ShowRateUs");
    ASSERT_GE(prompt, 0) << "no rating prompt";
    EXPECT_EQ(secondRun[prompt].at("payload"), "first_shown");
    EXPECT_GT(prompt, complete);
    EXPECT_LT(prompt, FindSignal(secondRun, complete, "LevelCompleteScreenClosed")) << "not over the complete screen";
    const int rated = FindSignal(secondRun, prompt, "TrackRateUs");
    ASSERT_GE(rated, 0);
    EXPECT_EQ(secondRun[rated].at("payload"), json::array({"first_shown", 3}));
    EXPECT_GE(FindSignal(secondRun, rated, "HideRateUs"), 0);
    EXPECT_EQ(FindSignal(secondRun, prompt + 1, "ShowRateUs"), -1) << "a second prompt";

    EXPECT_FALSE(std::filesystem::exists(opened)) << "three stars opened " << std::ifstream(opened).rdbuf();
    record = StoredRecord(data);
    EXPECT_EQ(record.value("FirstRateUsShown", false), true);
    EXPECT_EQ(record.value("RateUsPerformed", true), false);
    EXPECT_EQ(record.value("CurrentLevel", -1), 2);
    EXPECT_EQ(record.value("UnlockedAchievements", json()), json::array({"Achievement_Tower", "Achievement_Arch"}));
    EXPECT_EQ(record.value("NewAchievements", json()), json::array()) << "closing the screen kept them new";

    std::filesystem::remove_all(data);
    std::filesystem::remove_all(bin);
    std::filesystem::remove(remote);
}

} // namespace prompts_visit
