/*
 * Pins the text, path, number and random helpers of CoreExt by exact results. The tests share no
 * fixture or state: literal input goes in and the returned value is compared. Empty text, an
 * absent folder and a malformed expression stand beside the ordinary cases, because callers get a
 * value back for these too.
 */
#include "utility/CoreExt.h"
#include "utility/CRandom.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sightrun::test {
namespace {

TEST(CoreExtTest, FirstCharacterCase)
{
    EXPECT_EQ(CoreExt::ToLowerFirstChar("LevelStart"), "levelStart");
    EXPECT_EQ(CoreExt::ToLowerFirstChar("level"), "level");
    EXPECT_EQ(CoreExt::ToLowerFirstChar(""), "");
    EXPECT_EQ(CoreExt::ToUpperFirstChar("skin"), "Skin");
    EXPECT_EQ(CoreExt::ToUpperFirstChar("1st"), "1st");
    EXPECT_EQ(CoreExt::ToUpperFirstChar(""), "");
}

TEST(CoreExtTest, LettersAndEmptiness)
{
    EXPECT_TRUE(CoreExt::IsAllLetters("Tourist"));
    EXPECT_TRUE(CoreExt::IsAllLetters(""));
    EXPECT_FALSE(CoreExt::IsAllLetters("Level 2"));
    EXPECT_TRUE(CoreExt::NullEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(CoreExt::NullEmpty(""));
    EXPECT_FALSE(CoreExt::NullEmpty(std::string_view(" ")));
}

TEST(CoreExtTest, RightPartOfPath)
{
    // Results are joined with the platform's separator even though the input uses forward slashes,
    // so the expected text cannot be a plain literal.
    const std::string sep(1, static_cast<char>(std::filesystem::path::preferred_separator));
    EXPECT_EQ(CoreExt::GetRightPartOfPath("content/assets/settings/Game.json", "assets", false),
              "assets" + sep + "settings");
    EXPECT_EQ(CoreExt::GetRightPartOfPath("content/assets/settings/Game.json", "assets", true), "settings");
    EXPECT_EQ(CoreExt::GetRightPartOfPath("content/assets/settings/Game.json", "levels", false), std::nullopt);
    // A folder found with nothing to its right gives an empty string, unlike an absent folder,
    // which gives nullopt.
    EXPECT_EQ(CoreExt::GetRightPartOfPath("a/b", "b", true), "");
}

TEST(CoreExtTest, ReplaceWholeWordSkipsSpriteTags)
{
    EXPECT_EQ(CoreExt::ReplaceWholeWord("coin coins coin", "coin", "gem"), "gem coins gem");
    EXPECT_EQ(CoreExt::ReplaceWholeWord("get <sprite>coin</sprite> coin", "coin", "gem"),
              "get <sprite>coin</sprite> gem");
    EXPECT_EQ(CoreExt::ReplaceWholeWord("Coin", "coin", "gem", std::regex::ECMAScript | std::regex::icase), "gem");
    // The word is an expression, used as given; a broken one leaves the text alone.
    EXPECT_EQ(CoreExt::ReplaceWholeWord("cat cot", "c.t", "dog"), "dog dog");
    EXPECT_EQ(CoreExt::ReplaceWholeWord("a (b", "(", "x"), "a (b");
}

TEST(CoreExtTest, TruncateCutsTowardZero)
{
    EXPECT_FLOAT_EQ(CoreExt::Truncate(3.14159f, 2), 3.14f);
    // Rounding down would give -3.15 here.
    EXPECT_FLOAT_EQ(CoreExt::Truncate(-3.14159f, 2), -3.14f);
    EXPECT_FLOAT_EQ(CoreExt::Truncate(2.999f, 0), 2.0f);
}

TEST(CoreExtTest, NextDoubleScalesTheGeneratorsDraw)
{
    CRandom a(42);
    CRandom b(42);
    // Equal seeds let b predict a's draw; 10 is the width, 15 - 5.
    const double expected = 10.0 * b.NextDouble() + 5.0;
    EXPECT_DOUBLE_EQ(CoreExt::NextDouble(a, 5.0, 15.0), expected);
}

} // namespace
} // namespace sightrun::test
