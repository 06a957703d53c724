// The persisted text of the player record: exact compact output, lenient input.

#include "game/PlayerDataFormat.h"

#include "tests/game/GameFixture.h"

#include <climits>
#include <functional>
#include <optional>
#include <string>

namespace sightrun::test {
namespace {

using PlayerDataFormatTest = GameFixture;

constexpr const char* DefaultRecordText =
    R"({"Coins":0,"CurrentLevel":0,"CurrentCharacterId":"","AudioEnabled":true,"AdsAllowed":false,)"
    R"("AnalyticsAllowed":false,"GDPRShown":false,"SessionCount":0,"FirstRateUsShown":false,)"
    R"("RateUsPerformed":false,"RateUsCounter":0,"HasNewShopItems":false,"UnlockedAchievements":[],)"
    R"("NewAchievements":[],"UnlockedCharacters":[],"CharacterAdsWatched":[]})";

TEST_F(PlayerDataFormatTest, WritesEveryKeyInFieldOrderWithoutWhiteSpace)
{
    EXPECT_EQ(PlayerDataFormat::Write(PlayerData{}), DefaultRecordText);

    PlayerData full;
    full.Coins = -5;
    full.CurrentLevel = 12;
    full.CurrentCharacterId = "tourist \"2\"";
    full.AudioEnabled = false;
    full.AdsAllowed = true;
    full.AnalyticsAllowed = true;
    full.GDPRShown = true;
    full.SessionCount = 30;
    full.FirstRateUsShown = true;
    full.RateUsPerformed = true;
    full.RateUsCounter = 3;
    full.HasNewShopItems = true;
    full.UnlockedAchievements = {"eiffel", "big-ben"};
    full.NewAchievements = {"big-ben"};
    full.UnlockedCharacters = {"cat", "robot"};
    full.CharacterAdsWatched = {{"robot", 3}, {"cat", 1}};
    const std::string text = PlayerDataFormat::Write(full);
    EXPECT_EQ(text, R"({"Coins":-5,"CurrentLevel":12,"CurrentCharacterId":"tourist \"2\"","AudioEnabled":false,)"
                    R"("AdsAllowed":true,"AnalyticsAllowed":true,"GDPRShown":true,"SessionCount":30,)"
                    R"("FirstRateUsShown":true,"RateUsPerformed":true,"RateUsCounter":3,"HasNewShopItems":true,)"
                    R"("UnlockedAchievements":["eiffel","big-ben"],"NewAchievements":["big-ben"],)"
                    R"("UnlockedCharacters":["cat","robot"],)"
                    R"("CharacterAdsWatched":[{"Id":"robot","WatchedCount":3},{"Id":"cat","WatchedCount":1}]})");

    std::string error;
    EXPECT_EQ(PlayerDataFormat::Read(text, error), full) << error;
}

TEST_F(PlayerDataFormatTest, ReadsLeniently)
{
    struct Case {
        const char* text;
        std::function<void(PlayerData&)> expect; ///< turns a default record into the expected one
    };
    const Case cases[] = {
        {"{}", [](PlayerData&) {}},
        {R"( { "CurrentLevel" : 2, "Extra" : {"deep": [1, null]}, "Coins": 5 } )",
         [](PlayerData& d) {
             d.Coins = 5;
             d.CurrentLevel = 2;
         }},
        {R"({"AudioEnabled":false,"GDPRShown":true})",
         [](PlayerData& d) {
             d.AudioEnabled = false;
             d.GDPRShown = true;
         }},
        {R"({"CurrentCharacterId":null,"UnlockedCharacters":null,"Coins":null})", [](PlayerData&) {}},
        {R"({"Coins":-2147483648,"RateUsCounter":2147483647})",
         [](PlayerData& d) {
             d.Coins = INT_MIN;
             d.RateUsCounter = INT_MAX;
         }},
        {R"({"UnlockedCharacters":["cat","cat"],"CharacterAdsWatched":[{"WatchedCount":2,"Id":"cat","x":1},{}]})",
         [](PlayerData& d) {
             d.UnlockedCharacters = {"cat", "cat"};
             d.CharacterAdsWatched = {{"cat", 2}, {"", 0}};
         }},
    };
    for (const Case& c : cases) {
        PlayerData expected;
        c.expect(expected);
        std::string error;
        EXPECT_EQ(PlayerDataFormat::Read(c.text, error), expected) << c.text << ": " << error;
    }
}

TEST_F(PlayerDataFormatTest, RefusesTextsThatHoldNoRecordAndSaysWhy)
{
    const char* const texts[] = {
        "not json",
        R"({"Coins":1)",
        "null",
        "[1,2]",
        R"("text")",
        R"({"Coins":"5"})",
        R"({"Coins":1.5})",
        R"({"Coins":1e400})",
        R"({"Coins":2147483648})",
        R"({"SessionCount":-2147483649})",
        R"({"AudioEnabled":1})",
        R"({"CurrentCharacterId":7})",
        R"({"UnlockedAchievements":["a",3]})",
        R"({"NewAchievements":"a"})",
        R"({"CharacterAdsWatched":[5]})",
        R"({"CharacterAdsWatched":[{"Id":"cat","WatchedCount":"2"}]})",
    };
    for (const char* text : texts) {
        std::string error;
        EXPECT_EQ(PlayerDataFormat::Read(text, error), std::nullopt) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

} // namespace
} // namespace sightrun::test
