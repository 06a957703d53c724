// When the rating prompt opens by itself: the scheduling over sequences of checks, as the level
// complete screen's shows make them, and the manager of the shipped main scene answering the
// real complete screen.

#include "integration/RateUsManager.h"

#include "core/Hub.h"
#include "game/GameValues.h"
#include "settings/MonetizationSettings.h"
#include "settings/Settings.h"
#include "settings/SettingsConst.h"
#include "tests/game/GameFixture.h"
#include "tests/game/ui/lobby/LobbyFixture.h"
#include "ui/UIManager.h"
#include "ui/prompts/RateUsScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sightrun::test {
namespace {

LocalSettingsData IntSetting(std::string_view key, int value)
{
    LocalSettingsData data;
    data.Id = key;
    data.SettingType = SettingType::Int;
    data.IntValue = value;
    return data;
}

class RateUsManagerTest : public GameFixture {
protected:
    /// The record's component, which notes every prompt as the first one shown.
    RateUsManagerTest() { GameScene->CreateObject("GameValues").AddComponent<GameValues>(); }

    /// A manager past its first frame.
    RateUsManager& CreateManager(int firstShowAfterLevel, int showEachX)
    {
        auto settings = std::make_shared<MonetizationSettings>();
        settings->SetLocalProperties({IntSetting(SettingsConst::RateUsFirstShowAfterLevel, firstShowAfterLevel),
                                      IntSetting(SettingsConst::RateUsShowEachXLevels, showEachX)});
        settings->PushLocalDefaults();
        Settings::MonetizationSettings = settings;
        auto& manager = GameScene->CreateObject("RateUs").AddComponent<RateUsManager>();
        Step();
        return manager;
    }

    /// One show of the level complete screen with `level` as the level to play next; the reason
    /// of the prompt it opened, or "-".
    std::string Check(int level)
    {
        if (!_listening) {
            Keep(Hub::ShowRateUs.Subscribe([this](const std::string& reason) { Reasons.push_back(reason); }));
            _listening = true;
        }
        GameValues::SetCurrentLevel(level);
        const std::size_t before = Reasons.size();
        Hub::DetectInterstitial.Fire();
        return Reasons.size() > before ? Reasons.back() : "-";
    }

    std::vector<std::string> Reasons;

private:
    bool _listening = false;
};

TEST_F(RateUsManagerTest, PromptsComeOnceFarEnoughThenEveryXChecksButOncePerLevel)
{
    struct Step {
        int Level;         ///< the level to play next when the complete screen shows
        const char* Fired; ///< the prompt's reason, or "-"
        int Counter;       ///< `RateUsCounter` after the check
    };
    struct Case {
        const char* Name;
        int First;
        int EachX;
        std::vector<Step> Checks;
    };
    // A prompt closing shows the complete screen again, which checks again with the same level.
    const Case cases[] = {
        {"first after level 3, then every 4",
         3,
         4,
         {{1, "-", 4},
          {2, "first_shown", 4},
          {2, "-", 3}, // the re-show as the prompt closes
          {3, "-", 2},
          {4, "-", 1},
          {5, "periodic", 4},
          {5, "-", 3},
          {6, "-", 2}}},
        {"first after level 3, then every 1",
         3,
         1,
         // The re-show counts down but does not reopen the prompt it has just closed.
         {{0, "-", 1}, {2, "first_shown", 1}, {2, "-", 0}, {3, "periodic", 1}, {3, "-", 0}, {4, "periodic", 1}}},
        {"every 0 counts as every 1", 1, 0, {{0, "first_shown", 0}, {0, "-", -1}, {1, "periodic", 0}}},
        {"a record already past the first level", 3, 4, {{6, "first_shown", 4}, {6, "-", 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GameValues::SetFirstRateUsShown(false);
        GameValues::SetRateUsCounter(0);
        RateUsManager& manager = CreateManager(c.First, c.EachX);
        for (std::size_t i = 0; i < c.Checks.size(); ++i) {
            const Step& step = c.Checks[i];
            EXPECT_EQ(Check(step.Level), step.Fired) << "check " << i + 1;
            EXPECT_EQ(GameValues::RateUsCounter(), step.Counter) << "check " << i + 1;
        }
        World().Destroy(manager.Owner());
        Step();
    }
}

TEST_F(RateUsManagerTest, AFiveStarRatingEndsEveryAutomaticPromptAndLeavesTheCounter)
{
    CreateManager(1, 1);
    GameValues::SetRateUsPerformed(true);
    GameValues::SetRateUsCounter(7);
    for (bool shown : {false, true}) {
        GameValues::SetFirstRateUsShown(shown);
        for (int level : {0, 3, 10}) {
            EXPECT_EQ(Check(level), "-") << "level " << level << (shown ? ", shown before" : "");
        }
    }
    EXPECT_EQ(GameValues::RateUsCounter(), 7);
}

TEST_F(RateUsManagerTest, ADisabledManagerChecksNothing)
{
    RateUsManager& manager = CreateManager(1, 1);
    manager.SetEnabled(false);
    EXPECT_EQ(Check(5), "-");
    manager.SetEnabled(true);
    EXPECT_EQ(Check(5), "first_shown");
}

class ShippedRateUsManagerTest : public LobbyFixture {};

TEST_F(ShippedRateUsManagerTest, TheCompleteScreenOfTheMainSceneBringsThePromptOverItself)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const int first = Settings::MonetizationSettings->GetInt(SettingsConst::RateUsFirstShowAfterLevel);
    ASSERT_GE(first, 2) << "the case needs a first prompt after the first level";

    GameValues::SetCurrentLevel(first - 2);
    UIManager::ShowScreen(EScreenType::LevelCompleteScreen);
    Step();
    EXPECT_EQ(UIManager::TopScreen()->ScreenType(), EScreenType::LevelCompleteScreen) << "not due yet";

    UIManager::GoBack();
    GameValues::SetCurrentLevel(first - 1);
    UIManager::ShowScreen(EScreenType::LevelCompleteScreen);
    Step();
    auto* prompt = dynamic_cast<RateUsScreen*>(UIManager::TopScreen());
    ASSERT_NE(prompt, nullptr) << "the prompt did not open over the complete screen";
    EXPECT_EQ(prompt->Reason(), "first_shown");

    prompt->Close();
    Step();
    EXPECT_EQ(UIManager::TopScreen()->ScreenType(), EScreenType::LevelCompleteScreen);
    EXPECT_EQ(GameValues::RateUsCounter(),
              Settings::MonetizationSettings->GetInt(SettingsConst::RateUsShowEachXLevels) - 1)
        << "the re-show as the prompt closed is a check";
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

} // namespace
} // namespace sightrun::test
