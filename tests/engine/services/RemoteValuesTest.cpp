/*
 * Checks how stored configuration values answer typed reads, first in RemoteValues and then
 * through MemoryRemoteConfig. A value keeps the kind it was stored or parsed with, and a read of a
 * kind that does not fit, or of an unknown key, returns the caller's default. Parse builds such a
 * set from a JSON object and reports what it could not use in a list of problems, so a bad text
 * leads to defaults and not to a failure.
 */
#include "engine/services/RemoteValues.h"
#include "engine/services/MemoryRemoteConfig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace eng {
namespace {

using ::testing::HasSubstr;

// What each kind of stored value answers to each kind of read; "-" means the read's default.
struct TypedCase {
    const char* name;
    RemoteValues::Value stored;
    float asFloat;
    std::int32_t asInt;
    std::int64_t asLong;
    bool asBool;
    const char* asString;
};

TEST(RemoteValuesTest, EachKindOfValueAnswersOnlyReadsOfItsKind)
{
    // The defaults are negative and match no stored value, so an answer shows plainly whether it
    // came from the set or from the caller.
    constexpr float DefFloat = -1.5f;
    constexpr std::int32_t DefInt = -9;
    constexpr std::int64_t DefLong = -99;
    // A number answers a whole-number read only if nothing is lost: 3.0 reads as 3 but 2.5 does
    // not, and 5'000'000'000 fits 64 bits but exceeds the 2'147'483'647 of 32. The text "12" is
    // not turned into a number.
    const TypedCase cases[] = {
        {"whole number", std::int64_t{42}, 42.0f, 42, 42, true, "default"},
        {"whole number past 32 bits", std::int64_t{5'000'000'000}, 5e9f, DefInt, 5'000'000'000, true, "default"},
        {"fraction", 2.5, 2.5f, DefInt, DefLong, true, "default"},
        {"whole-valued double", 3.0, 3.0f, 3, 3, true, "default"},
        {"boolean false", false, DefFloat, DefInt, DefLong, false, "default"},
        {"text", std::string("12"), DefFloat, DefInt, DefLong, true, "12"},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteValues values;
        values.Set("Key", c.stored);
        EXPECT_FLOAT_EQ(values.GetFloat("Key", DefFloat), c.asFloat);
        EXPECT_EQ(values.GetInt("Key", DefInt), c.asInt);
        EXPECT_EQ(values.GetLong("Key", DefLong), c.asLong);
        // Only a stored boolean can answer false against a default of true.
        EXPECT_EQ(values.GetBool("Key", true), c.asBool);
        EXPECT_EQ(values.GetString("Key", "default"), c.asString);
    }
}

TEST(RemoteValuesTest, KeysAreExactAndCaseSensitive)
{
    RemoteValues values;
    values.Set("Shop_Ads_Reward", std::int64_t{100});
    EXPECT_EQ(values.GetInt("Shop_Ads_Reward", 0), 100);
    EXPECT_EQ(values.GetInt("shop_ads_reward", 0), 0);
    EXPECT_EQ(values.GetInt("Shop_Ads_Reward ", 0), 0);
}

TEST(RemoteValuesTest, ParseKeepsScalarsAndNamesEverySkippedKey)
{
    std::vector<std::string> problems;
    const RemoteValues values = RemoteValues::Parse(R"({
        "Ads_Continue_Timeout": 7.5,
        "Shop_Ads_Reward": 120,
        "Big": 18446744073709551615,
        "Negative": -3,
        "Enabled": true,
        "TOSLink": "https://example.org/tos",
        "Nested": {"a": 1},
        "List": [1, 2],
        "Nothing": null
    })",
                                                    problems);
    // Nine keys less the object, the list and the null. "Big" counts although GetLong cannot give
    // it: 18446744073709551615 is 2^64 - 1, which a float can still approximate.
    EXPECT_EQ(values.Count(), 6u);
    EXPECT_FLOAT_EQ(values.GetFloat("Ads_Continue_Timeout", 0.0f), 7.5f);
    EXPECT_EQ(values.GetInt("Shop_Ads_Reward", 0), 120);
    EXPECT_EQ(values.GetLong("Big", 0), 0) << "an unsigned value past 64 signed bits is not a long";
    EXPECT_FLOAT_EQ(values.GetFloat("Big", 0.0f), 1.8446744e19f);
    EXPECT_EQ(values.GetInt("Negative", 0), -3);
    EXPECT_TRUE(values.GetBool("Enabled", false));
    EXPECT_EQ(values.GetString("TOSLink", ""), "https://example.org/tos");
    EXPECT_EQ(values.GetInt("Nested", -1), -1);
    ASSERT_EQ(problems.size(), 3u);
    // Joined into one text, so the order in which the problems are reported does not matter.
    EXPECT_THAT(problems[0] + problems[1] + problems[2],
                ::testing::AllOf(HasSubstr("\"Nested\""), HasSubstr("\"List\""), HasSubstr("\"Nothing\"")));
}

TEST(RemoteValuesTest, ParseOfUnusableTextGivesAnEmptySetAndOneProblem)
{
    // "[1, 2, 3]" and "42" are valid JSON but not objects. 1e400 is beyond the range of a double,
    // about 1.8e308, and spoils the whole text rather than its one key.
    for (const char* text : {"", "{\"a\": 1", "[1, 2, 3]", "42", "{\"Coins\": 1e400}"}) {
        SCOPED_TRACE(text);
        std::vector<std::string> problems;
        const RemoteValues values = RemoteValues::Parse(text, problems);
        EXPECT_EQ(values.Count(), 0u);
        EXPECT_EQ(problems.size(), 1u);
    }
}

TEST(MemoryRemoteConfigTest, LiteralsLandAsTheKindTheyRead)
{
    // Overload traps: a string literal must not become a boolean, an int literal not a double.
    MemoryRemoteConfig remote;
    // In C++ a pointer converts to bool more readily than to std::string, so without an overload
    // for literals this would store true.
    remote.Set("Link", "https://example.org");
    remote.Set("Count", 3);
    remote.Set("Chance", 0.7f);
    remote.Set("Flag", true);
    EXPECT_EQ(remote.GetString("Link", ""), "https://example.org");
    // The default is false, so a link stored as a boolean would show up here as true.
    EXPECT_FALSE(remote.GetBool("Link", false));
    EXPECT_EQ(remote.GetInt("Count", 0), 3);
    EXPECT_FLOAT_EQ(remote.GetFloat("Chance", 0.0f), 0.7f);
    EXPECT_TRUE(remote.GetBool("Flag", false));

    remote.Clear();
    EXPECT_EQ(remote.GetInt("Count", 5), 5);
}

} // namespace
} // namespace eng
