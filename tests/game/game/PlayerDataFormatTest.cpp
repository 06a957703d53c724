// The persisted text of the player record: exact compact output, lenient input read field by field.

#include "game/PlayerDataFormat.h"

#include "tests/game/GameFixture.h"

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sightrun::test {
namespace {

using PlayerDataFormatTest = GameFixture;

// The exact text of a default record. Adjacent raw literals join into one string without
// separators, so each piece must carry its own commas. Among the flags only AudioEnabled starts as
// true.
constexpr const char* DefaultRecordText =
    R"({"Coins":0,"CurrentLevel":0,"CurrentCharacterId":"","AudioEnabled":true,"AdsAllowed":false,)"
    R"("AnalyticsAllowed":false,"GDPRShown":false,"SessionCount":0,"FirstRateUsShown":false,)"
    R"("RateUsPerformed":false,"RateUsCounter":0,"HasNewShopItems":false,"UnlockedAchievements":[],)"
    R"("NewAchievements":[],"UnlockedCharacters":[],"CharacterAdsWatched":[]})";

// Compares whole strings, so a new, renamed or reordered key changes the expected text here and in
// the default record above.
TEST_F(PlayerDataFormatTest, WritesEveryKeyInFieldOrderWithoutWhiteSpace)
{
    EXPECT_EQ(PlayerDataFormat::Write(PlayerData{}), DefaultRecordText);

    // Every field gets a value other than its default, so one that is dropped in writing or
    // reading cannot pass the round trip unnoticed.
    PlayerData full;
    full.Coins = 5;
    full.CurrentLevel = 12;
    // The quotes inside the id must come out escaped with a backslash and be restored on reading.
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
    // Robot stands before cat to show that entries keep their order and are not sorted by id; each
    // pair is written as an object with Id and WatchedCount.
    full.CharacterAdsWatched = {{"robot", 3}, {"cat", 1}};
    const std::string text = PlayerDataFormat::Write(full);
    EXPECT_EQ(text, R"({"Coins":5,"CurrentLevel":12,"CurrentCharacterId":"tourist \"2\"","AudioEnabled":false,)"
                    R"("AdsAllowed":true,"AnalyticsAllowed":true,"GDPRShown":true,"SessionCount":30,)"
                    R"("FirstRateUsShown":true,"RateUsPerformed":true,"RateUsCounter":3,"HasNewShopItems":true,)"
                    R"("UnlockedAchievements":["eiffel","big-ben"],"NewAchievements":["big-ben"],)"
                    R"("UnlockedCharacters":["cat","robot"],)"
                    R"("CharacterAdsWatched":[{"Id":"robot","WatchedCount":3},{"Id":"cat","WatchedCount":1}]})");

    // Reading the written text back must give an equal record and report nothing.
    std::vector<std::string> problems;
    EXPECT_EQ(PlayerDataFormat::Read(text, problems), full);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// Input that differs from the written form yet is accepted without a problem line: spacing, other
// key order, unknown keys, missing keys and null, the last two leaving the default in place.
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
        {R"({"SessionCount":-2147483648,"RateUsCounter":2147483647})",
         [](PlayerData& d) {
             // Both ends of the int range are accepted. A negative SessionCount is kept as it is,
             // unlike negative coins or levels.
             d.SessionCount = INT_MIN;
             d.RateUsCounter = INT_MAX;
         }},
        {R"({"UnlockedCharacters":["cat","cat"],"CharacterAdsWatched":[{"WatchedCount":2,"Id":"cat","x":1},{}]})",
         [](PlayerData& d) {
             // Duplicates in a list survive reading. In an ad entry the keys may come in either
             // order, an unknown one is ignored, and an empty object becomes an entry with an
             // empty id and count 0.
             d.UnlockedCharacters = {"cat", "cat"};
             d.CharacterAdsWatched = {{"cat", 2}, {"", 0}};
         }},
    };
    for (const Case& c : cases) {
        PlayerData expected;
        c.expect(expected);
        std::vector<std::string> problems;
        EXPECT_EQ(PlayerDataFormat::Read(c.text, problems), expected) << c.text;
        EXPECT_TRUE(problems.empty()) << c.text << ": " << problems.front();
    }
}

// Covers text that is not valid JSON, valid JSON whose top level is not an object, and a number
// too large for a double. The whole text is refused then, with exactly one problem, and the caller
// gets nullopt instead of a default record.
TEST_F(PlayerDataFormatTest, RefusesTextsThatHoldNoRecordAndSaysWhy)
{
    const char* const texts[] = {"not json", R"({"Coins":1)", "null", "[1,2]", R"("text")", R"({"Coins":1e400})"};
    for (const char* text : texts) {
        std::vector<std::string> problems;
        EXPECT_EQ(PlayerDataFormat::Read(text, problems), std::nullopt) << text;
        EXPECT_EQ(problems.size(), 1u) << text;
    }
}

TEST_F(PlayerDataFormatTest, FieldThatCannotBeReadKeepsItsDefaultAndIsNamedWhileTheRestIsKept)
{
    struct Case {
        const char* badField;                    ///< added to a record of 5000 coins at level 7
        const char* named;                       ///< what the one problem line must mention
        std::function<void(PlayerData&)> expect; ///< turns that record into the expected one
    };
    // The integer cases sit one step past the int limits: 2147483648 is INT_MAX + 1 and
    // -2147483649 is INT_MIN - 1. Types are not converted either, so "5" is no number and 1 is no
    // boolean.
    const Case cases[] = {
        {R"("RateUsCounter":1.5)", "\"RateUsCounter\"", [](PlayerData&) {}},
        {R"("SessionCount":"5")", "\"SessionCount\"", [](PlayerData&) {}},
        {R"("SessionCount":2147483648)", "\"SessionCount\"", [](PlayerData&) {}},
        {R"("RateUsCounter":-2147483649)", "\"RateUsCounter\"", [](PlayerData&) {}},
        {R"("AudioEnabled":1)", "\"AudioEnabled\"", [](PlayerData&) {}},
        {R"("CurrentCharacterId":7)", "\"CurrentCharacterId\"", [](PlayerData&) {}},
        {R"("NewAchievements":"a")", "\"NewAchievements\"", [](PlayerData&) {}},
        {R"("UnlockedAchievements":["a",3,"b"])", "\"UnlockedAchievements[1]\"",
         [](PlayerData& d) {
             // Only the unreadable element is dropped: ["a",3,"b"] gives a and b, and the problem
             // names index 1, its place in the input.
             d.UnlockedAchievements = {"a", "b"};
         }},
        {R"("CharacterAdsWatched":[5,{"Id":"cat","WatchedCount":2}])", "\"CharacterAdsWatched[0]\"",
         [](PlayerData& d) {
             d.CharacterAdsWatched = {{"cat", 2}};
         }},
        {R"("CharacterAdsWatched":[{"Id":"cat","WatchedCount":"2"},{"Id":"dog","WatchedCount":1}])",
         "CharacterAdsWatched[0].\"WatchedCount\"",
         [](PlayerData& d) {
             // One bad count discards the whole entry, although its Id could be read; cat is not
             // kept with a count of 0.
             d.CharacterAdsWatched = {{"dog", 1}};
         }},
    };
    for (const Case& c : cases) {
        // The bad field is appended after two good ones, giving for example
        // {"Coins":5000,"CurrentLevel":7,"AudioEnabled":1}. The good values must survive it.
        const std::string text = std::string(R"({"Coins":5000,"CurrentLevel":7,)") + c.badField + "}";
        PlayerData expected;
        expected.Coins = 5000;
        expected.CurrentLevel = 7;
        c.expect(expected);
        std::vector<std::string> problems;
        EXPECT_EQ(PlayerDataFormat::Read(text, problems), expected) << text;
        // Must stop the test on failure, because the next line indexes problems[0].
        ASSERT_EQ(problems.size(), 1u) << text;
        EXPECT_NE(problems[0].find(c.named), std::string::npos) << problems[0];
    }
}

// A negative value in these two fields is replaced by 0 and reported, while the rest of the record
// is still read.
TEST_F(PlayerDataFormatTest, NegativeCoinsAndLevelsReadAsZero)
{
    std::vector<std::string> problems;
    const std::optional<PlayerData> data =
        PlayerDataFormat::Read(R"({"Coins":-7000,"CurrentLevel":-2147483648,"SessionCount":3})", problems);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->Coins, 0);
    EXPECT_EQ(data->CurrentLevel, 0);
    EXPECT_EQ(data->SessionCount, 3);
    // One line for each corrected field, Coins first and CurrentLevel second; the checks below
    // rely on that order.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("\"Coins\" is negative"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("\"CurrentLevel\" is negative"), std::string::npos) << problems[1];
}

} // namespace
} // namespace sightrun::test
