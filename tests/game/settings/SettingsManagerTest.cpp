/*
 * Checks how activating a settings manager publishes its groups through the static Settings
 * fields, and what reads give while nothing is published. The manager tests assign groups to a
 * component on an inactive object, activate that object, and then read back through the statics.
 * These statics outlive a single test, so the fixture resets them when it is destroyed. The last
 * test covers a separate component whose static Instance follows the newest creation.
 */
#include "settings/SettingsManager.h"
#include "settings/GameSettingsObsolete.h"
#include "settings/Settings.h"
#include "settings/SettingsConst.h"

#include "engine/core/SceneObject.h"
#include "engine/services/MemoryRemoteConfig.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace sightrun::test {
namespace {

// Only stores a list holding this one entry. The lookup behind GetInt is built later, when the
// manager is activated, and a second call on the same group replaces the first entry.
template <typename Group>
void AuthorInt(Group& group, std::string_view key, int value)
{
    LocalSettingsData entry;
    entry.Id = std::string(key);
    entry.SettingType = SettingType::Int;
    entry.UseRemoteSettings = false;
    entry.IntValue = value;
    group.SetLocalProperties({entry});
}

class SettingsManagerTest : public GameFixture {
protected:
    // Without this, groups published by one test would still be there when the next one expects
    // empty statics.
    ~SettingsManagerTest() override { Settings::Reset(); }

    std::shared_ptr<GameSettings> Game = std::make_shared<GameSettings>();
    std::shared_ptr<UISettings> Interface = std::make_shared<UISettings>();
    std::shared_ptr<MonetizationSettings> Monetization = std::make_shared<MonetizationSettings>();
};

TEST_F(SettingsManagerTest, CreationPublishesTheGroupsAndBuildsTheirLookups)
{
    AuthorInt(*Game, SettingsConst::CoinsPerLevelCompletion, 100);
    AuthorInt(*Monetization, SettingsConst::CharacterPurchaseCost, 500);
    EXPECT_FALSE(Settings::GameSettings);
    EXPECT_FALSE(SettingsManager::IsReady);

    eng::SceneObject& object = GameScene->CreateObject("Settings");
    // Fields are set before the component exists on an active object, as the loader does.
    object.SetActive(false);
    auto& manager = object.AddComponent<SettingsManager>();
    manager.GameSettings = Game;
    manager.UISettings = Interface;
    manager.MonetizationSettings = Monetization;
    // Publishing happens inside this call, so the checks below need no frame step.
    object.SetActive(true);

    EXPECT_TRUE(SettingsManager::IsReady);
    ASSERT_TRUE(Settings::GameSettings);
    EXPECT_EQ(Settings::GameSettings, Game);
    EXPECT_EQ(Settings::UISettings, Interface);
    // A key missing from the lookup would read as 0, so 100 here and 500 below also show that
    // activation pushed the local entries.
    EXPECT_EQ(Settings::GameSettings->GetInt(SettingsConst::CoinsPerLevelCompletion), 100);
    EXPECT_EQ(Settings::MonetizationSettings->GetInt(SettingsConst::CharacterPurchaseCost), 500);
    EXPECT_TRUE(Errors.empty());

    Settings::Reset();
    EXPECT_FALSE(Settings::GameSettings);
    EXPECT_FALSE(SettingsManager::IsReady);
}

TEST_F(SettingsManagerTest, AMissingGroupIsNamedAndTheOthersStillWork)
{
    AuthorInt(*Monetization, SettingsConst::ShopAdsReward, 50);
    eng::SceneObject& object = GameScene->CreateObject("Settings");
    object.SetActive(false);
    auto& manager = object.AddComponent<SettingsManager>();
    manager.MonetizationSettings = Monetization;
    object.SetActive(true);

    EXPECT_TRUE(SettingsManager::IsReady);
    EXPECT_FALSE(Settings::GameSettings);
    EXPECT_EQ(Settings::MonetizationSettings->GetInt(SettingsConst::ShopAdsReward), 50);
    // One error for each of the two unassigned groups, GameSettings and UISettings; neither stops
    // the manager from becoming ready.
    ASSERT_EQ(Errors.size(), 2u);
    EXPECT_EQ(Errors[0], "SettingsManager:: (Settings) GameSettings not assigned");
}

// Gameplay parameters are read through one source, published or not.
TEST_F(SettingsManagerTest, CurrentGameSettingsIsThePublishedGroupElseTheRecordDefaults)
{
    // Kept as a reference so that its address can be compared after Reset: the fallback must be
    // the same object again, untouched by the 120 written to Game.
    const GameSettings& before = Settings::CurrentGameSettings();
    EXPECT_FLOAT_EQ(before.PlayerParameters.MoveSpeed, 100.0f);
    EXPECT_FLOAT_EQ(before.FailEffectParameters.Duration, 2.0f);

    Game->PlayerParameters.MoveSpeed = 120.0f;
    Settings::GameSettings = Game;
    EXPECT_EQ(&Settings::CurrentGameSettings(), Game.get());
    EXPECT_FLOAT_EQ(Settings::CurrentGameSettings().PlayerParameters.MoveSpeed, 120.0f);

    Settings::Reset();
    EXPECT_EQ(&Settings::CurrentGameSettings(), &before);
    EXPECT_FLOAT_EQ(Settings::CurrentGameSettings().PlayerParameters.MoveSpeed, 100.0f);
}

TEST_F(SettingsManagerTest, ObsoleteSwitchesKeepTheLastCreatedInstance)
{
    EXPECT_FALSE(GameSettingsObsolete::Instance);
    auto& first = GameScene->CreateObject("A").AddComponent<GameSettingsObsolete>();
    auto& second = GameScene->CreateObject("B").AddComponent<GameSettingsObsolete>();
    EXPECT_EQ(GameSettingsObsolete::Instance.Get(), &second);
    EXPECT_TRUE(first.RewardedEnabled());
    // Written through the second object and read through Instance, which shows that both are the
    // same component.
    second.SetRewardedEnabled(false);
    EXPECT_FALSE(GameSettingsObsolete::Instance->RewardedEnabled());
}

} // namespace
} // namespace sightrun::test
