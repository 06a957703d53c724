/*
 * Loads the settings groups from JSON assets and checks that keys, types and fields arrive as the
 * game expects, first from the shipped files, then from a tuned asset and finally through a scene
 * that creates the manager. The content root, the log listener and the published groups are
 * global, so each test chooses its own root and the fixture puts everything back afterwards.
 * Warnings and errors are collected in Problems, which turns a loader complaint into a test
 * failure even when an object was returned. Tests that write files do so in a temporary copy and
 * leave the shipped folder untouched.
 */
#include "settings/GameSettingsObsolete.h"
#include "settings/Settings.h"
#include "settings/SettingsConst.h"
#include "settings/SettingsManager.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/data/SceneLoader.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace sightrun::test {
namespace {

namespace fs = std::filesystem;

class SettingsContentTest : public GameFixture {
protected:
    // Only warnings and errors are kept, so ordinary log lines do not count as problems.
    SettingsContentTest()
    {
        eng::Content::Reset();
        eng::Log::SetListener([this](eng::LogLevel level, std::string_view line) {
            if (level == eng::LogLevel::Warning || level == eng::LogLevel::Error) {
                Problems.emplace_back(line);
            }
        });
    }
    ~SettingsContentTest() override
    {
        // The listener captures this fixture and writes to Problems, so it has to go before the
        // members are destroyed.
        eng::Log::SetListener({});
        // Drops the groups a manager may have published, so that the next test does not start with
        // them.
        Settings::Reset();
        eng::Content::Reset();
        // The path stays empty in a test that never asked for a scratch folder, and then there is
        // nothing to delete.
        if (!_scratch.empty()) {
            fs::remove_all(_scratch);
        }
    }

    /// A content folder of this test's own, holding copies of the shipped settings assets.
    fs::path ScratchContent()
    {
        // The test's name is part of the folder name, so different tests running at the same time
        // do not share files.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _scratch = fs::temp_directory_path() / ("sightrun_settings_" + std::string(info->name()));
        // An interrupted run can leave its folder behind. It must be removed first, because the
        // copy below uses no overwrite option and throws on files that already exist.
        fs::remove_all(_scratch);
        fs::create_directories(_scratch / "scenes");
        fs::create_directories(_scratch / "assets");
        // The copy creates the settings folder itself but not its parent, which is why assets is
        // created above. Without the recursive option only the files directly inside are copied,
        // not those in subfolders.
        fs::copy(fs::path(SIGHTRUN_SETTINGS_CONTENT_DIR) / "assets/settings", _scratch / "assets/settings");
        eng::Content::SetRoot(_scratch);
        return _scratch;
    }

    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next load reads it. The parent folder must already exist, since the stream creates only
    // the file.
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::trunc) << text; }

    std::vector<std::string> Problems;

private:
    fs::path _scratch;
};

TEST_F(SettingsContentTest, ShippedGroupsServeEveryKeyWithItsType)
{
    eng::Content::SetRoot(SIGHTRUN_SETTINGS_CONTENT_DIR);
    const auto game = eng::AssetDatabase::Load<GameSettings>("assets/settings/GameSettings");
    const auto ui = eng::AssetDatabase::Load<UISettings>("assets/settings/UISettings");
    const auto money = eng::AssetDatabase::Load<MonetizationSettings>("assets/settings/MonetizationSettings");
    // Stops the test here if a group is missing, as all three are dereferenced below. Problems may
    // be empty even then, so its first line is read only when there is one.
    ASSERT_TRUE(game && ui && money) << (Problems.empty() ? "" : Problems.front());
    game->PushLocalDefaults();
    ui->PushLocalDefaults();
    money->PushLocalDefaults();
    // The message is evaluated only when the expectation fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(Problems.empty()) << Problems.front();

    // Ties a key to the group that has to serve it and the type it must have. The group pointer is
    // borrowed from the shared pointers above, which outlive the table.
    struct Key {
        std::string_view id;
        const SettingsRemoteAdapter* group;
        SettingType type;
    };
    const Key keys[] = {
        {SettingsConst::CoinsPerLevelCompletion, game.get(), SettingType::Int},
        {SettingsConst::AdsContinueTimeout, money.get(), SettingType::Float},
        {SettingsConst::AdsRewardMultiplierFirst, money.get(), SettingType::Int},
        {SettingsConst::AdsRewardFirstChance, money.get(), SettingType::Float},
        {SettingsConst::AdsRewardMultiplierSecond, money.get(), SettingType::Int},
        {SettingsConst::AdsRewardSecondChance, money.get(), SettingType::Float},
        {SettingsConst::LevelCompleteRewardedVideoChance, money.get(), SettingType::Float},
        {SettingsConst::LevelFailedRewardedVideoChance, money.get(), SettingType::Float},
        {SettingsConst::RateUsFirstShowAfterLevel, money.get(), SettingType::Int},
        {SettingsConst::RateUsShowEachXLevels, money.get(), SettingType::Int},
        {SettingsConst::CharacterPurchaseCost, money.get(), SettingType::Int},
        {SettingsConst::ShopAdsReward, money.get(), SettingType::Int},
        {SettingsConst::AdsToUnlockCharacter, money.get(), SettingType::Int},
        {SettingsConst::TOSLink, money.get(), SettingType::String},
        {SettingsConst::PrivacyPolicyLink, money.get(), SettingType::String},
        {SettingsConst::AnalyticsEndpoint, money.get(), SettingType::String},
    };
    // Counts the keys that were found. A missing key ends the test at the assertion, so after the
    // loop this equals the length of the table, 16.
    std::size_t entries = 0;
    for (const Key& key : keys) {
        // Adds the key's id to any failure inside the loop, which would otherwise not tell which
        // key was meant.
        SCOPED_TRACE(std::string(key.id));
        const LocalSettingsData* entry = key.group->FetchLocalData(key.id);
        ASSERT_NE(entry, nullptr);
        ++entries;
        EXPECT_EQ(entry->SettingType, key.type);
        switch (key.type) {
        case SettingType::Int: EXPECT_GT(entry->IntValue, 0); break;
        case SettingType::Float: EXPECT_GT(entry->FloatValue, 0.0f); break;
        case SettingType::String:
            // The links are shipped; the analytics endpoint ships empty (events are kept, not sent).
            if (key.id == SettingsConst::AnalyticsEndpoint) {
                EXPECT_EQ(entry->StringValue, "");
            } else {
                // Searching backwards from position 0 can match only at the very start, so a
                // result of 0 means the text begins with the prefix.
                EXPECT_EQ(entry->StringValue.rfind("https://", 0), 0u);
            }
            break;
        default: ADD_FAILURE() << "unexpected type";
        }
    }
    // Every key was found in its group, so a total above 16 means some group holds an entry the
    // table does not list. No key names the UI group, so a single entry there would already fail
    // this. A new setting therefore needs a row in the table too.
    EXPECT_EQ(game->LocalLookup.size() + ui->LocalLookup.size() + money->LocalLookup.size(), entries)
        << "no entry outside the key catalogue";

    // Values the game's rules depend on.
    EXPECT_LE(money->GetFloat(SettingsConst::LevelCompleteRewardedVideoChance), 1.0f);
    EXPECT_GE(money->GetInt(SettingsConst::RateUsFirstShowAfterLevel), 2);
    // A multiplier of 1 would pay out the same reward as no multiplier.
    EXPECT_GT(money->GetInt(SettingsConst::AdsRewardMultiplierFirst), 1);
    // Together with the next line this fixes the order of speeds: stopping below running, and
    // running below god mode.
    EXPECT_GT(game->PlayerParameters.MoveSpeed, game->PlayerParameters.StopSpeed);
    EXPECT_GT(game->GodModeParameters.MoveSpeed, game->PlayerParameters.MoveSpeed);
    // The scale must lie strictly between the two bounds: 0 would freeze scaled time and 1 would
    // not slow it at all.
    EXPECT_GT(game->CompleteEffectParameters.SlowMoTimeScale, 0.0f);
    EXPECT_LT(game->CompleteEffectParameters.SlowMoTimeScale, 1.0f);
}

TEST_F(SettingsContentTest, EveryRegisteredFieldIsReadFromContent)
{
    const fs::path root = ScratchContent();
    // Within each parameter group the numbers all differ, so two fields swapped in the
    // registration would show up. A field newly registered in GameSettings should get a value here
    // and a check below.
    Write(root / "assets/settings/Tuned.json", R"({"type": "GameSettings", "fields": {
        "localProperties": [{"Id": "Big", "UseRemoteSettings": false, "SettingType": 4, "LongValue": 9000000000,
                             "FloatValue": 1.5, "IntValue": 7, "BoolValue": true, "StringValue": "s"}],
        "PlayerParameters": {"MoveSpeed": 11, "StopSpeed": 1, "ChangeSpeedDuration": 0.5, "FOV": 40},
        "GodModeParameters": {"MoveSpeed": 22, "Duration": 4, "DistanceToBegin": 90, "CoefToShowIndicator": 0.4,
                              "FOV": 70},
        "FailEffectParameters": {"Duration": 1.5},
        "CompleteEffectParameters": {"SlowMoTimeScale": 0.25},
        "CameraParameters": {"MinFOV": 45, "MaxFOV": 85, "ChangeFOVDuration": 2}}})");
    const auto tuned = eng::AssetDatabase::Load<GameSettings>("assets/settings/Tuned");
    ASSERT_NE(tuned, nullptr) << (Problems.empty() ? "" : Problems.front());
    EXPECT_TRUE(Problems.empty()) << Problems.front();

    ASSERT_EQ(tuned->LocalProperties().size(), 1u);
    const LocalSettingsData& entry = tuned->LocalProperties()[0];
    EXPECT_EQ(entry.Id, "Big");
    EXPECT_FALSE(entry.UseRemoteSettings);
    EXPECT_EQ(entry.SettingType, SettingType::Long) << "a type may be written by number";
    // Nine billion does not fit in 32 bits, whose signed maximum is 2,147,483,647, so this fails
    // if the value passes through a narrower integer on the way.
    EXPECT_EQ(entry.LongValue, 9'000'000'000);
    EXPECT_FLOAT_EQ(entry.FloatValue, 1.5f);
    EXPECT_EQ(entry.IntValue, 7);
    EXPECT_TRUE(entry.BoolValue);
    EXPECT_EQ(entry.StringValue, "s");

    const auto& p = tuned->PlayerParameters;
    EXPECT_EQ(std::vector<float>({p.MoveSpeed, p.StopSpeed, p.ChangeSpeedDuration, p.FOV}),
              std::vector<float>({11, 1, 0.5f, 40}));
    const auto& g = tuned->GodModeParameters;
    // Comparing whole vectors shows all the values of a group in one failure message. The
    // comparison is exact, so 0.4 read from the text must give the same float as 0.4f.
    EXPECT_EQ(std::vector<float>({g.MoveSpeed, g.Duration, g.DistanceToBegin, g.CoefToShowIndicator, g.FOV}),
              std::vector<float>({22, 4, 90, 0.4f, 70}));
    EXPECT_FLOAT_EQ(tuned->FailEffectParameters.Duration, 1.5f);
    EXPECT_FLOAT_EQ(tuned->CompleteEffectParameters.SlowMoTimeScale, 0.25f);
    const auto& c = tuned->CameraParameters;
    EXPECT_EQ(std::vector<float>({c.MinFOV, c.MaxFOV, c.ChangeFOVDuration}), std::vector<float>({45, 85, 2}));
}

TEST_F(SettingsContentTest, SceneCreatesTheManagerWhichPublishesTheShippedGroups)
{
    const fs::path root = ScratchContent();
    // The scene name Probe used below resolves to this file under the scratch root, and the asset
    // paths in it resolve to the copied settings beside it.
    Write(root / "scenes/Probe.json", R"({"objects": [
        {"name": "Settings", "components": [
            {"type": "SettingsManager", "fields": {
                "GameSettings": {"asset": "assets/settings/GameSettings"},
                "UISettings": {"asset": "assets/settings/UISettings"},
                "MonetizationSettings": {"asset": "assets/settings/MonetizationSettings"}}},
            {"type": "GameSettingsObsolete", "fields": {"rewardedEnabled": false, "groupChance": 0.1}}]}]})");
    // Asserted, because everything after it depends on the components this scene creates.
    ASSERT_TRUE(eng::SceneLoader::Build(*GameScene, "Probe"));
    EXPECT_TRUE(Problems.empty()) << Problems.front();

    EXPECT_TRUE(SettingsManager::IsReady);
    ASSERT_TRUE(Settings::GameSettings && Settings::UISettings && Settings::MonetizationSettings);
    EXPECT_EQ(Settings::GameSettings->GetInt(SettingsConst::CoinsPerLevelCompletion), 50);
    EXPECT_EQ(Settings::MonetizationSettings->GetString(SettingsConst::TOSLink),
              "https://www.example.com/sightrun/terms");
    // Compares the pointers, not the contents: loading the same path again must return the very
    // object the manager published. A copy with equal values would fail.
    EXPECT_EQ(Settings::GameSettings, eng::AssetDatabase::Load<GameSettings>("assets/settings/GameSettings"))
        << "the manager publishes the shared instance";
    ASSERT_TRUE(GameSettingsObsolete::Instance);
    // Both values come from the scene text above, which shows that the component's fields are read
    // from the scene and not from an asset.
    EXPECT_FALSE(GameSettingsObsolete::Instance->RewardedEnabled());
    EXPECT_FLOAT_EQ(GameSettingsObsolete::Instance->GroupChance(), 0.1f);
}

} // namespace
} // namespace sightrun::test
