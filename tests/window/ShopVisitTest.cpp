// A visit to the shop in a window, tapped and swiped as a player would, over two openings of the
// game with 1,000 coins: unlock a random character and wear it, go back to the lobby and in again;
// then swipe to the last page and watch a video for a character there. Each opening ends in the
// shop, so its screenshot shows the first page and then the last.

#include "engine/platform/SqlitePreferenceStore.h"
#include "tests/support/RunApp.h"
#include "tests/window/Png.h"
#include "tests/window/ScriptedRun.h"
#include "tests/window/StoredRecord.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

// Named, not anonymous: the window tests are compiled as one unit, beside the play-through's helpers.
namespace shop_visit {

using nlohmann::json;
using sightrun::test::RunApp;
using sightrun::test::RunResult;
using sightrun::test::ScratchPath;
using sightrun::test::StoredRecord;

const std::string Lobby = "Interface/Screens/MainMenuScreen/";
const std::string Shop = "Interface/Screens/ShopScreen/";
// The window is 540 x 960: half the canvas's 1080 x 1920 reference.
constexpr float PixelsPerUnit = 0.5f;

json Tap(const std::string& target, float waitSeconds = 30.0f, float afterSeconds = 0.3f)
{
    return sightrun::test::TapWhenShown(target, waitSeconds, afterSeconds);
}

json Touch(const std::string& action, float x, float y, float afterSeconds)
{
    return {{"after", afterSeconds}, {"do", action}, {"x", x}, {"y", y}};
}

/// The screen point of slot `slot` of the page on screen (slot 0 top left, the columns taking
/// 0, 3, 6 / 1, 5, 7 / 2, 4, 8 from the top, as the page fills them).
std::pair<float, float> SlotPoint(int slot)
{
    static constexpr int Column[9] = {0, 1, 2, 0, 2, 1, 0, 1, 2};
    static constexpr int Row[9] = {0, 0, 0, 1, 1, 1, 2, 2, 2};
    const float x = 540.0f + 284.0f * static_cast<float>(Column[slot] - 1);
    const float y = 770.0f + 284.0f * static_cast<float>(1 - Row[slot]);
    return {x * PixelsPerUnit, y * PixelsPerUnit};
}

void TapSlot(json& script, int slot)
{
    const auto [x, y] = SlotPoint(slot);
    script.push_back(Touch("press", x, y, 0.2f));
    script.push_back(Touch("release", x, y, 0.1f));
}

/// A quick drag from right to left over the pages: the list glides on and snaps to a page.
void SwipeLeft(json& script)
{
    const float y = 770.0f * PixelsPerUnit;
    script.push_back(Touch("press", 500.0f, y, 0.6f));
    for (float x = 420.0f; x >= 20.0f; x -= 100.0f) {
        script.push_back(Touch("move", x, y, 0.02f));
    }
    script.push_back(Touch("release", 20.0f, y, 0.02f));
}

struct Visit {
    std::vector<json> Signals;
    std::filesystem::path Screenshot;
};

Visit Play(const json& script, const std::filesystem::path& data, const std::string& name)
{
    const std::filesystem::path scriptFile = ScratchPath("sightrun-shop-" + name + ".json");
    const std::filesystem::path trace = ScratchPath("sightrun-shop-" + name + ".jsonl");
    const std::filesystem::path shot = ScratchPath("sightrun-shop-" + name + ".png");
    std::ofstream(scriptFile) << script.dump();
    const RunResult run = RunApp("--seed 3 --window-size 540x960 --data-dir " + data.string() + " --script " +
                                 scriptFile.string() + " --trace " + trace.string() + " --screenshot " + shot.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::filesystem::remove(scriptFile);
    return Visit{sightrun::test::TakeTrace(trace), shot};
}

std::vector<json> Of(const std::vector<json>& signals, const std::string& name)
{
    std::vector<json> found;
    std::copy_if(signals.begin(), signals.end(), std::back_inserter(found),
                 [&](const json& signal) { return signal.at("signal") == name; });
    return found;
}

int IndexOf(const std::vector<json>& signals, const std::string& name, std::size_t from = 0)
{
    for (std::size_t i = from; i < signals.size(); ++i) {
        if (signals[i].at("signal") == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

/// The character id a trace payload names (a character's record or its id as text).
std::string IdIn(const json& payload)
{
    return payload.is_string() ? payload.get<std::string>() : payload.value("Id", "");
}

/// How many distinct colours a screenshot holds, sampled on a grid.
std::size_t Colours(const sightrun::test::Image& image)
{
    std::vector<std::uint32_t> seen;
    for (int y = 0; y < image.height; y += 8) {
        for (int x = 0; x < image.width; x += 8) {
            const std::size_t at =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
            const std::uint32_t rgb = (image.rgba[at] << 16) | (image.rgba[at + 1] << 8) | image.rgba[at + 2];
            if (std::find(seen.begin(), seen.end(), rgb) == seen.end()) {
                seen.push_back(rgb);
            }
        }
    }
    return seen.size();
}

TEST(ShopVisitTest, UnlockWearSwipeAndWatchForACharacterThenBackToTheLobby)
{
    const std::filesystem::path data = ScratchPath("sightrun-shop-data");
    std::filesystem::remove_all(data);
    {
        std::filesystem::create_directories(data);
        std::string error;
        auto store = eng::OpenSqlitePreferenceStore(data / std::string(eng::PreferenceFileName), error);
        ASSERT_NE(store, nullptr) << error;
        store->SetString("PlayerDataKey", R"({"Coins":1000,"GDPRShown":true})");
        ASSERT_TRUE(store->Save());
    }

    // First opening: the random unlock, then a tap on every slot of the first page: only the new
    // character and the one worn now are unlocked, and tapping the worn one changes nothing.
    json first = json::array({Tap(Lobby + "Bottom/Shop"), Tap(Shop + "Buttons/Unlock/Button", 10)});
    for (int slot = 0; slot < 9; ++slot) {
        TapSlot(first, slot);
    }
    first.push_back(Tap(Shop + "Back", 5));
    first.push_back(Tap(Lobby + "Bottom/Shop", 10));
    first.push_back({{"after", 1.0}, {"do", "quit"}});
    const Visit one = Play(first, data, "first");

    const std::vector<json> unlocks = Of(one.Signals, "SkinUnlocked");
    ASSERT_EQ(unlocks.size(), 1u);
    const std::string unlocked = IdIn(unlocks[0].at("payload"));
    ASSERT_FALSE(unlocked.empty()) << unlocks[0].dump();
    const std::vector<json> coins = Of(one.Signals, "CoinsValueChanged");
    ASSERT_FALSE(coins.empty());
    EXPECT_EQ(coins.back().at("payload"), 500) << "the price came off the 1,000 coins";
    const int redrawn =
        IndexOf(one.Signals, "ItemUpdated", static_cast<std::size_t>(IndexOf(one.Signals, "SkinUnlocked")));
    ASSERT_GE(redrawn, 0);
    EXPECT_EQ(IdIn(one.Signals[static_cast<std::size_t>(redrawn)].at("payload")), unlocked) << "its item redraws";
    const std::vector<json> changed = Of(one.Signals, "CharacterChanged");
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(IdIn(changed.back().at("payload")), unlocked) << "the runner wears the new character";
    const int back = IndexOf(one.Signals, "GoBack");
    ASSERT_GE(back, 0);
    EXPECT_GE(IndexOf(one.Signals, "ShopClosed", static_cast<std::size_t>(back)), 0);
    const json afterFirst = StoredRecord(data);
    EXPECT_EQ(afterFirst.value("Coins", -1), 500);
    EXPECT_EQ(afterFirst.value("CurrentCharacterId", ""), unlocked);

    // Second opening: swipe to the last page and watch a video for its first character.
    json second = json::array({Tap(Lobby + "Bottom/Shop")});
    for (int swipe = 0; swipe < 4; ++swipe) {
        SwipeLeft(second);
    }
    TapSlot(second, 0);
    second.push_back({{"after", 9.0}, {"do", "quit"}});
    const Visit two = Play(second, data, "second");

    EXPECT_GE(IndexOf(two.Signals, "ShopScrolled"), 0);
    const std::vector<json> asked = Of(two.Signals, "ShowRewardedVideo");
    ASSERT_EQ(asked.size(), 1u) << "one video asked for";
    EXPECT_EQ(asked[0].at("payload").at(1), "unlock_character");
    const json afterSecond = StoredRecord(data);
    ASSERT_TRUE(afterSecond.contains("CharacterAdsWatched")) << afterSecond.dump();
    ASSERT_EQ(afterSecond.at("CharacterAdsWatched").size(), 1u) << afterSecond.dump();
    const json& watched = afterSecond.at("CharacterAdsWatched")[0];
    EXPECT_EQ(watched.at("WatchedCount"), 1);
    const std::vector<json> redraws = Of(two.Signals, "ItemUpdated");
    ASSERT_FALSE(redraws.empty()) << "its badge redraws";
    EXPECT_EQ(IdIn(redraws.back().at("payload")), watched.at("Id").get<std::string>());

    const sightrun::test::Image firstPage = sightrun::test::LoadPng(one.Screenshot);
    const sightrun::test::Image lastPage = sightrun::test::LoadPng(two.Screenshot);
    ASSERT_GT(firstPage.width, 0);
    ASSERT_EQ(firstPage.width, lastPage.width);
    ASSERT_EQ(firstPage.height, lastPage.height);
    EXPECT_GT(Colours(firstPage), 20u) << "the first page is not blank";
    EXPECT_GT(Colours(lastPage), 20u) << "the last page is not blank";
    std::size_t differing = 0;
    for (std::size_t i = 0; i < firstPage.rgba.size(); i += 4) {
        differing += firstPage.rgba[i] != lastPage.rgba[i] || firstPage.rgba[i + 1] != lastPage.rgba[i + 1] ? 1 : 0;
    }
    EXPECT_GT(differing, firstPage.rgba.size() / 4 / 20) << "the two pages look alike";
    if (!HasFailure()) {
        std::filesystem::remove(one.Screenshot);
        std::filesystem::remove(two.Screenshot);
    }
    std::filesystem::remove_all(data);
}

} // namespace shop_visit
