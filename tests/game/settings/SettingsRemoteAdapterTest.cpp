/*
 * Checks how a settings group answers reads from its authored entries and an optional remote
 * configuration. Authoring stores the entries and pushes them into a lookup; a getter then finds
 * the key there and chooses between the remote and the local value at the moment of the read. The
 * tests vary the override flag, value type, range, duplicates and the presence of the remote
 * service. Problems do not make a read fail but appear in the log, so the fixture collects
 * warnings and errors by level.
 */
#include "settings/GameSettings.h"
#include "settings/MonetizationSettings.h"
#include "settings/Settings.h"
#include "settings/SettingsConst.h"

#include "engine/core/Log.h"
#include "engine/services/MemoryRemoteConfig.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace sightrun::test {
namespace {

// Leaves the value fields at their defaults; the caller fills the one that matches the type.
LocalSettingsData Entry(std::string id, SettingType type, bool useRemote)
{
    LocalSettingsData entry;
    entry.Id = std::move(id);
    entry.SettingType = type;
    entry.UseRemoteSettings = useRemote;
    return entry;
}

class SettingsRemoteAdapterTest : public GameFixture {
protected:
    SettingsRemoteAdapterTest()
    {
        // The path is quoted in the error for an authored value that is out of range.
        Group.SetPath("assets/settings/MonetizationSettings.json");
        SettingsRemoteAdapter::SetRemoteConfig(&Remote);
        // The listener captures this fixture, so it must not stay installed after the fixture is
        // gone. Errors comes from the base fixture, while Warnings is declared here.
        eng::Log::SetListener([this](eng::LogLevel level, std::string_view line) {
            if (level == eng::LogLevel::Warning) {
                Warnings.emplace_back(line);
            } else if (level == eng::LogLevel::Error) {
                Errors.emplace_back(line);
            }
        });
    }

    ~SettingsRemoteAdapterTest() override
    {
        Settings::Reset();
        // Runs before the members are destroyed, so no later log line can reach a dead Warnings
        // vector.
        eng::Log::SetListener({});
    }

    // Does both steps a read depends on. Storing the entries alone leaves the getters unaware of
    // them until the push rebuilds the lookup.
    void Author(std::vector<LocalSettingsData> entries)
    {
        Group.SetLocalProperties(std::move(entries));
        Group.PushLocalDefaults();
    }

    eng::MemoryRemoteConfig Remote;
    MonetizationSettings Group;
    std::vector<std::string> Warnings;
};

TEST_F(SettingsRemoteAdapterTest, OverrideFlagDecidesBetweenRemoteAndLocalValues)
{
    struct Case {
        const char* name;
        bool useRemote;
        // Empty means that the key is not set remotely at all.
        std::optional<int> remote;
        int expected;
    };
    const Case cases[] = {
        {"overrides forbidden, remote present", false, 3, 5},
        {"overrides allowed, remote present", true, 3, 3},
        {"overrides allowed, remote absent", true, std::nullopt, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalSettingsData entry =
            Entry(std::string(SettingsConst::RateUsShowEachXLevels), SettingType::Int, c.useRemote);
        entry.IntValue = 5;
        Author({entry});
        // The remote store is shared by the cases. Without clearing, the 3 from the second case
        // would remain and the third would read 3 instead of 5.
        Remote.Clear();
        if (c.remote) {
            Remote.Set(std::string(SettingsConst::RateUsShowEachXLevels), *c.remote);
        }
        EXPECT_EQ(Group.GetInt(SettingsConst::RateUsShowEachXLevels), c.expected);
    }
}

TEST_F(SettingsRemoteAdapterTest, FloatLongAndStringReadsFollowTheSameRule)
{
    LocalSettingsData timeout = Entry("Ads_Continue_Timeout", SettingType::Float, true);
    timeout.FloatValue = 5.0f;
    LocalSettingsData big = Entry("Big", SettingType::Long, false);
    // Too large for 32 bits, so a read that passed through int would not return it intact.
    big.LongValue = 7'000'000'000;
    LocalSettingsData link = Entry("TOSLink", SettingType::String, true);
    link.StringValue = "https://local";
    Author({timeout, big, link});

    EXPECT_FLOAT_EQ(Group.GetFloat("Ads_Continue_Timeout"), 5.0f);
    EXPECT_EQ(Group.GetLong("Big"), 7'000'000'000);
    EXPECT_EQ(Group.GetString("TOSLink"), "https://local");

    // Nothing is pushed again after these calls, so the changed answers come from asking the
    // remote at each read.
    Remote.Set("Ads_Continue_Timeout", 8.5);
    Remote.Set("Big", 1);
    Remote.Set("TOSLink", "https://remote");
    EXPECT_FLOAT_EQ(Group.GetFloat("Ads_Continue_Timeout"), 8.5f) << "reads are not cached";
    EXPECT_EQ(Group.GetLong("Big"), 7'000'000'000) << "overrides forbidden";
    EXPECT_EQ(Group.GetString("TOSLink"), "https://remote");
}

TEST_F(SettingsRemoteAdapterTest, BooleanReadsAlwaysAskTheRemoteConfiguration)
{
    // Both entries forbid overrides, which numbers and strings respect but booleans do not.
    LocalSettingsData flag = Entry("Flag", SettingType::Bool, false);
    flag.BoolValue = false;
    LocalSettingsData on = Entry("On", SettingType::Bool, false);
    on.BoolValue = true;
    Author({flag, on});

    EXPECT_FALSE(Group.GetBool("Flag"));
    EXPECT_TRUE(Group.GetBool("On")) << "the local value is the remote read's default";
    Remote.Set("Flag", true);
    EXPECT_TRUE(Group.GetBool("Flag")) << "even an entry that forbids overrides";
}

TEST_F(SettingsRemoteAdapterTest, KeysWithoutEntryGiveTheRemoteValueOrZero)
{
    // Pushing an empty list is valid and leaves an empty lookup, so each getter falls back to the
    // zero or empty value of its type.
    Author({});
    EXPECT_EQ(Group.GetString("Missing"), "");
    EXPECT_EQ(Group.GetInt("Missing"), 0);
    EXPECT_FLOAT_EQ(Group.GetFloat("Missing"), 0.0f);
    EXPECT_EQ(Group.GetLong("Missing"), 0);
    EXPECT_FALSE(Group.GetBool("Missing"));
    Remote.Set("Missing", 9);
    EXPECT_EQ(Group.GetInt("Missing"), 9);
    // A key without an entry is an ordinary case and is not logged.
    EXPECT_TRUE(Warnings.empty());
    EXPECT_TRUE(Errors.empty());
}

TEST_F(SettingsRemoteAdapterTest, WithoutRemoteServiceReadsAnswerLocalValues)
{
    // Null is an accepted state meaning no remote service. Both entries below allow overrides, yet
    // reads must still reach the local values, including the boolean read that otherwise asks the
    // remote first.
    SettingsRemoteAdapter::SetRemoteConfig(nullptr);
    LocalSettingsData link = Entry("PrivacyPolicyLink", SettingType::String, true);
    link.StringValue = "https://local/privacy";
    LocalSettingsData flag = Entry("Flag", SettingType::Bool, true);
    flag.BoolValue = true;
    Author({link, flag});
    EXPECT_EQ(Group.GetString("PrivacyPolicyLink"), "https://local/privacy");
    EXPECT_TRUE(Group.GetBool("Flag"));
    EXPECT_EQ(Group.GetInt("Missing"), 0);
}

TEST_F(SettingsRemoteAdapterTest, ReadsBeforePushGoToTheRemoteWithZeroDefaults)
{
    LocalSettingsData reward = Entry("Shop_Ads_Reward", SettingType::Int, false);
    reward.IntValue = 50;
    Group.SetLocalProperties({reward});
    // The entry is stored but not in the lookup, so neither its 50 nor its ban on overrides
    // applies yet. The read gives 0, then the remote 70, and only after the push the local 50.
    EXPECT_EQ(Group.GetInt("Shop_Ads_Reward"), 0);
    Remote.Set("Shop_Ads_Reward", 70);
    EXPECT_EQ(Group.GetInt("Shop_Ads_Reward"), 70);
    Group.PushLocalDefaults();
    EXPECT_EQ(Group.GetInt("Shop_Ads_Reward"), 50);
}

TEST_F(SettingsRemoteAdapterTest, FirstDuplicateWinsAndEveryPushWarnsAgain)
{
    LocalSettingsData first = Entry("Shop_Ads_Reward", SettingType::Int, false);
    first.IntValue = 50;
    // A copy, so both entries share one Id and differ only in value: 50 is kept and 100 is
    // ignored.
    LocalSettingsData second = first;
    second.IntValue = 100;
    Author({first, second});

    EXPECT_EQ(Group.GetInt(SettingsConst::ShopAdsReward), 50);
    ASSERT_EQ(Warnings.size(), 1u);
    EXPECT_EQ(
        Warnings[0],
        "MonetizationSettings:: (MonetizationSettings) Contains duplicate of local settings. Id - Shop_Ads_Reward "
        "Ignoring.");

    // The list still holds the duplicate, so the same warning comes again, while the lookup keeps
    // its single key.
    Group.PushLocalDefaults();
    EXPECT_EQ(Warnings.size(), 2u);
    EXPECT_EQ(Group.LocalLookup.size(), 1u);

    // A rebuild starts from scratch: entries gone from the list are gone from the lookup.
    Group.SetLocalProperties({second});
    Group.PushLocalDefaults();
    EXPECT_EQ(Group.GetInt(SettingsConst::ShopAdsReward), 100);
    EXPECT_EQ(Warnings.size(), 2u);
}

TEST_F(SettingsRemoteAdapterTest, RemoteValuesOutsideTheSettingsRangeAreRefused)
{
    // Values are held as double so that one table can serve both the int and the float settings.
    struct Case {
        std::string_view key;
        SettingType type;
        double local;
        double remote;
        double expected;
    };
    // Four remote values are refused and the local one is read instead; a refused value is not
    // clamped, since 2e9 gives the local 3 and not the limit of 100. The third case is the
    // counterexample: 4 is within range and replaces the local 5.
    const Case cases[] = {
        {SettingsConst::CoinsPerLevelCompletion, SettingType::Int, 50, -1000, 50},
        {SettingsConst::AdsRewardMultiplierFirst, SettingType::Int, 3, 2e9, 3},
        {SettingsConst::AdsRewardMultiplierSecond, SettingType::Int, 5, 4, 4},
        {SettingsConst::LevelCompleteRewardedVideoChance, SettingType::Float, 1, 5, 1},
        {SettingsConst::AdsContinueTimeout, SettingType::Float, 5, -3, 5},
    };
    std::vector<LocalSettingsData> entries;
    for (const Case& c : cases) {
        LocalSettingsData entry = Entry(std::string(c.key), c.type, true);
        // Both fields are filled because each getter reads only the field of its own type.
        entry.IntValue = static_cast<int>(c.local);
        entry.FloatValue = static_cast<float>(c.local);
        entries.push_back(entry);
        Remote.Set(std::string(c.key), c.remote);
    }
    Author(entries);
    // The second round repeats every read, to show that a refusal keeps giving the local value
    // without logging again.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key));
            const double read =
                c.type == SettingType::Int ? Group.GetInt(c.key) : static_cast<double>(Group.GetFloat(c.key));
            EXPECT_DOUBLE_EQ(read, c.expected);
        }
    }
    EXPECT_EQ(Warnings.size(), 4u) << "one per refused key, however often it is read";
    EXPECT_TRUE(std::any_of(Warnings.begin(), Warnings.end(), [](const std::string& line) {
        return line.find("remote value 2000000000 of Ads_Reward_Multiplier_1 is outside the range 1 to 100") !=
               std::string::npos;
    }));
    EXPECT_TRUE(Errors.empty());
}

TEST_F(SettingsRemoteAdapterTest, AuthoredValuesOutsideTheRangeAreReportedAndUseTheDefault)
{
    // The first and third entries are within range and act as controls; only the -5 in the middle
    // may cause an error.
    LocalSettingsData multiplier = Entry(std::string(SettingsConst::AdsRewardMultiplierFirst), SettingType::Int, false);
    multiplier.IntValue = 3;
    LocalSettingsData reward = Entry(std::string(SettingsConst::ShopAdsReward), SettingType::Int, false);
    reward.IntValue = -5;
    LocalSettingsData chance = Entry(std::string(SettingsConst::AdsRewardFirstChance), SettingType::Float, false);
    chance.FloatValue = 0.7f;
    Author({multiplier, reward, chance});

    EXPECT_EQ(Group.GetInt(SettingsConst::AdsRewardMultiplierFirst), 3);
    EXPECT_EQ(Group.GetInt(SettingsConst::ShopAdsReward), 0);
    EXPECT_FLOAT_EQ(Group.GetFloat(SettingsConst::AdsRewardFirstChance), 0.7f);
    ASSERT_EQ(Errors.size(), 1u);
    // The 1 in the path is the zero-based position of the entry in the authored list, which leads
    // straight to the faulty value.
    EXPECT_EQ(Errors[0], "MonetizationSettings:: (MonetizationSettings) assets/settings/MonetizationSettings.json: "
                         "/fields/localProperties/1/IntValue: -5 of Shop_Ads_Reward is outside the range 0 to 100000; "
                         "the default is used");
}

TEST_F(SettingsRemoteAdapterTest, KeysCompareExactly)
{
    LocalSettingsData reward = Entry("Shop_Ads_Reward", SettingType::Int, false);
    reward.IntValue = 50;
    Author({reward});
    // An unknown key gives null, so callers have to check before they dereference, as the
    // assertion below does.
    EXPECT_EQ(Group.FetchLocalData("shop_ads_reward"), nullptr);
    ASSERT_NE(Group.FetchLocalData("Shop_Ads_Reward"), nullptr);
    EXPECT_EQ(Group.FetchLocalData("Shop_Ads_Reward")->IntValue, 50);
}

TEST_F(SettingsRemoteAdapterTest, AnotherTypesGetterReadsItsOwnField)
{
    LocalSettingsData cost = Entry("Character_Purchase_Cost", SettingType::Int, false);
    cost.IntValue = 500;
    Author({cost});
    // GetFloat reads FloatValue, which was never set here, and does not convert the 500 held in
    // IntValue.
    EXPECT_FLOAT_EQ(Group.GetFloat("Character_Purchase_Cost"), 0.0f);
    EXPECT_TRUE(Errors.empty()) << "reads never compare declared types";
}

TEST_F(SettingsRemoteAdapterTest, ValidateDataTypeNamesBothTypes)
{
    GameSettings game;
    game.SetPath("assets/settings/GameSettings.json");
    // Handed straight to the validator and never authored, since the check compares only the
    // declared type with the expected one.
    const LocalSettingsData coins = Entry("Coins_Per_Level_Completion", SettingType::Float, true);
    game.ValidateDataType(coins, SettingType::Float);
    EXPECT_TRUE(Errors.empty());
    // The message names the type asked for first and the type the entry declares second.
    game.ValidateDataType(coins, SettingType::Int);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], "GameSettings:: (GameSettings) Data type mismatch. Expected type Int where's data with id - "
                         "Coins_Per_Level_Completion has Float");
}

} // namespace
} // namespace sightrun::test
