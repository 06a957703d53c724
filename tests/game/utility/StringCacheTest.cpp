/*
 * Checks that numbers are turned into text that is stored and shared, so asking twice for one
 * value yields a reference to the same string object. The tests also pin the number-to-text rules
 * and the memory estimate.
 */
#include "utility/StringCache.h"

#include <gtest/gtest.h>

namespace sightrun::test {
namespace {

class StringCacheTest : public ::testing::Test {
protected:
    // The cache is static, so entries left behind by one test would spoil the exact counts of the
    // next.
    StringCacheTest() { StringCache::PurgeCache(); }
    ~StringCacheTest() override { StringCache::PurgeCache(); }
};

TEST_F(StringCacheTest, SameValueGivesTheSameTextObjectUntilPurged)
{
    const std::string& first = StringCache::CachedString(42);
    EXPECT_EQ(first, "42");
    EXPECT_EQ(&StringCache::CachedString(42), &first);
    EXPECT_EQ(&StringCache::CachedString(std::int64_t{42}), &first) << "int and long share one entry";

    // Many more entries must not move the first one (the map may rehash).
    for (int i = 0; i < 1000; ++i) {
        StringCache::CachedString(i + 100);
    }
    EXPECT_EQ(&StringCache::CachedString(42), &first);

    StringCache::PurgeCache();
    EXPECT_EQ(StringCache::Count(), 0u);
    EXPECT_EQ(StringCache::CachedString(42), "42");
}

TEST_F(StringCacheTest, DecimalTexts)
{
    EXPECT_EQ(StringCache::CachedString(-7), "-7");
    EXPECT_EQ(StringCache::CachedString(0), "0");
    // The minimum is written as a subtraction because 9223372036854775808 does not fit a signed
    // 64-bit literal.
    EXPECT_EQ(StringCache::CachedString(std::int64_t{-9223372036854775807 - 1}), "-9223372036854775808");
    EXPECT_EQ(StringCache::CachedString(true), "true");
    EXPECT_EQ(StringCache::CachedString(false), "false");
}

TEST_F(StringCacheTest, MemoryCountsFourBytesPerEntryAndTwoPerCharacter)
{
    StringCache::CachedString(5);    // 4 + 2
    StringCache::CachedString(-120); // 4 + 8
    StringCache::CachedString(true); // not a cached number
    EXPECT_EQ(StringCache::CalculateMemory(), 18);
}

} // namespace
} // namespace sightrun::test
