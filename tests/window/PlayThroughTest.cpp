// The whole loop played in a window by tapping the interface, as a player would, over two
// openings of the game: the record the first leaves is where the second starts. The bot only
// runs the road to the finish; every screen is tapped through its buttons.

#include "tests/support/RunApp.h"
#include "tests/window/ScriptedRun.h"
#include "tests/window/StoredRecord.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using sightrun::test::RunApp;
using sightrun::test::RunResult;
using sightrun::test::ScratchPath;
using sightrun::test::StoredRecord;

const std::string Lobby = "Interface/Screens/MainMenuScreen/TapToPlay";
const std::string Failed = "Interface/Screens/LevelFailedScreen/HasAds/";
const std::string Complete = "Interface/Screens/LevelCompleteScreen/";

using sightrun::test::TapWhenShown;

json Step(const std::string& action, float afterSeconds = 0.0f)
{
    return {{"after", afterSeconds}, {"do", action}};
}

json Autoplay(bool on)
{
    return sightrun::test::AutoplayStep(on);
}

/// Plays `script` in a window on the record in `data`; the hub's signals, one object per line.
std::vector<json> Play(const json& script, const std::filesystem::path& data, const std::string& name)
{
    const std::filesystem::path scriptFile = ScratchPath("sightrun-play-" + name + ".json");
    const std::filesystem::path trace = ScratchPath("sightrun-play-" + name + ".jsonl");
    std::ofstream(scriptFile) << script.dump();
    const RunResult run = RunApp("--seed 1 --steady-frames" + sightrun::test::UnreadWindow + "--data-dir " +
                                 data.string() + " --script " + scriptFile.string() + " --trace " + trace.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("in a window"), std::string::npos) << run.output;
    std::filesystem::remove(scriptFile);
    return sightrun::test::TakeTrace(trace);
}

int Find(const std::vector<json>& signals, int from, const std::string& signal,
         const std::optional<json>& payload = std::nullopt)
{
    return sightrun::test::FindSignal(signals, from, signal, payload);
}

/// Where a rewarded video for `placement` is reported watched at or after `from`, or -1.
int FindVideoWatched(const std::vector<json>& signals, int from, const std::string& placement)
{
    for (int i = std::max(from, 0); i < static_cast<int>(signals.size()); ++i) {
        const json& signal = signals[i];
        if (signal.at("signal") == "AdWatch" && signal.at("payload").value("Placement", "") == placement &&
            signal.at("payload").value("Result", "") == "watched") {
            return i;
        }
    }
    return -1;
}

/// The coins of the last `CoinsValueChanged`, or -1.
int LastCoins(const std::vector<json>& signals)
{
    int coins = -1;
    for (const json& signal : signals) {
        if (signal.at("signal") == "CoinsValueChanged") {
            coins = signal.at("payload").get<int>();
        }
    }
    return coins;
}

TEST(PlayThroughTest, TheLoopIsPlayedByTappingAndTheRecordOutlivesTheWindow)
{
    const std::filesystem::path data = ScratchPath("sightrun-play-data");
    std::filesystem::remove_all(data);

    // First opening: continue the consent notice, stop in the sweep of the first level's first obstacle (a spinning arm
    // a hundred units in, at a hundred units a second) and restart, stop there again and continue by video, reach the
    // finish, collect multiplied by video, and close the window on the next lobby.
    const json first = json::array({
        TapWhenShown("Interface/Screens/GDPRScreen/Card/Continue", 30), // a first start's consent notice
        TapWhenShown(Lobby, 30),
        Step("press", 0.3f),
        Step("release", 1.0f),
        TapWhenShown(Failed + "Restart", 30),
        TapWhenShown(Lobby, 30),
        Step("press", 0.3f),
        Step("release", 1.0f),
        TapWhenShown(Failed + "Continue/ContinueButton", 30),
        Autoplay(true),
        TapWhenShown(Complete + "CollectX/Button", 300),
        Autoplay(false),
        TapWhenShown(Lobby, 60),
        Step("quit"),
    });
    const std::vector<json> firstRun = Play(first, data, "first");
    int at = Find(firstRun, 0, "LevelLoaded", 0);
    at = Find(firstRun, at, "LevelFailed");
    at = Find(firstRun, at, "Restart");
    at = Find(firstRun, at, "LevelFailed");
    at = Find(firstRun, at, "ShowRewardedVideo");
    at = Find(firstRun, at, "Continue");
    ASSERT_GE(at, 0) << "no knock-out, restart, knock-out and continue by video";
    EXPECT_GE(FindVideoWatched(firstRun, 0, "revive"), 0);
    at = Find(firstRun, at, "LevelComplete");
    at = Find(firstRun, FindVideoWatched(firstRun, at, "reward_gems"), "LevelCompleteScreenClosed");
    at = Find(firstRun, at, "LevelLoaded", 1);
    ASSERT_GE(at, 0) << "no finish, multiplied collect by video and next level";

    const json afterFirst = StoredRecord(data);
    const int coins = afterFirst.value("Coins", -1);
    EXPECT_EQ(coins, LastCoins(firstRun));
    EXPECT_GT(coins, 50) << "the level's 50 coins were not multiplied";
    EXPECT_EQ(afterFirst.value("CurrentLevel", -1), 1);

    // Second opening: the next level with the coins, finished and collected plainly.
    const json second = json::array({
        TapWhenShown(Lobby, 30),
        Autoplay(true),
        TapWhenShown(Complete + "Collect", 300),
        Autoplay(false),
        TapWhenShown(Lobby, 60),
        Step("quit"),
    });
    const std::vector<json> secondRun = Play(second, data, "second");
    const int loaded = Find(secondRun, 0, "LevelLoaded");
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(secondRun[loaded].at("payload"), 1) << "did not start at the second level";
    at = Find(secondRun, 0, "LevelComplete");
    at = Find(secondRun, at, "LevelCompleteScreenClosed");
    ASSERT_GE(Find(secondRun, at, "LevelLoaded", 2), 0) << "no finish, plain collect and next level";
    EXPECT_EQ(Find(secondRun, 0, "ShowRewardedVideo", json::array({nullptr, "reward_gems"})), -1);

    const json afterSecond = StoredRecord(data);
    EXPECT_EQ(afterSecond.value("Coins", -1), coins + 50);
    EXPECT_EQ(afterSecond.value("CurrentLevel", -1), 2);
    std::filesystem::remove_all(data);
}

} // namespace
