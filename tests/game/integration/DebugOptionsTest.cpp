// The tester's options, used as the debug panel uses them: through the options tab they describe,
// pressing its buttons and writing its level field.

#include "integration/DebugOptions.h"

#include "core/Hub.h"
#include "engine/render/OptionsTab.h"
#include "engine/services/AdNetworkScripted.h"
#include "game/GameValues.h"
#include "integration/AdsController.h"
#include "tests/game/game/FlowFixture.h"
#include "tests/game/ui/UIFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sightrun::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// The member of the options tab shown as `displayName`; fails the test when there is none.
const eng::OptionsMember& Member(const eng::OptionsTab& tab, std::string_view displayName)
{
    // Returns the first member with exactly this label, as a reference into `tab`. The caller must
    // keep the tab alive while using it, so `Press` and `TypeLevel` hold theirs in a named local.
    for (const eng::OptionsMember& member : tab.Members) {
        if (member.DisplayName == displayName) {
            return member;
        }
    }
    // `ADD_FAILURE` marks the test as failed but does not leave the function, so something must
    // still be returned.
    ADD_FAILURE() << "no option shown as " << displayName;
    // Static, so that the reference stays valid after the return. The callers check `Press` or
    // `IntField` before they use the member.
    static const eng::OptionsMember none;
    return none;
}

/// Presses the button shown as `displayName`, as the panel does.
void Press(std::string_view displayName)
{
    const eng::OptionsTab tab = DebugOptions::Current().Describe();
    const eng::OptionsMember& button = Member(tab, displayName);
    // A failed `ASSERT` leaves just this helper; the test that called it carries on with its next
    // line.
    ASSERT_TRUE(button.Press) << displayName << " is no button";
    button.Press();
}

/// Types `value` into the level field, as the panel does (which keeps it within the field's range).
void TypeLevel(int value)
{
    const eng::OptionsTab tab = DebugOptions::Current().Describe();
    const eng::OptionsMember& field = Member(tab, DebugOptions::LevelNumber);
    ASSERT_TRUE(field.IntField) << "the level is no number field";
    // The range is applied here, by `Clamp`, before `Set` stores the number: typing 0 stores 1,
    // and 1001 stores 1000. Tests that need a level outside the range call `SetLevel` instead.
    field.IntField->Set(field.IntField->Clamp(value));
}

// Listens to the two hub signals that the options can raise, so a test can tell what a button
// asked for without a game flow to carry it out.
class DebugOptionsTest : public GameFixture {
protected:
    DebugOptionsTest()
    {
        Keep(Hub::LoadNextLevel.Subscribe([this] { ++LoadsAsked; }));
        Keep(Hub::CoinsValueChanged.Subscribe([this](int coins) { CoinsSignalled.push_back(coins); }));
    }

    int LoadsAsked = 0;
    std::vector<int> CoinsSignalled;
};

TEST_F(DebugOptionsTest, TheTabShowsEveryOptionInDeclarationOrderUnderItsOwnLabel)
{
    const eng::OptionsTab tab = DebugOptions::Current().Describe();
    std::vector<std::string> shown;
    // Walks the groups, not the flat member list, so the check covers the grouping as well as the
    // labels. An option that is added, renamed or moved has to be changed in the expected list
    // too.
    for (const eng::OptionsTab::Group& group : tab.Groups()) {
        for (const eng::OptionsMember* member : group.Members) {
            shown.push_back(group.Category + ": " + member->DisplayName);
        }
    }
    EXPECT_THAT(shown, ElementsAre("Level: Level", "Launch Level: Launch Level", "RateUs: RateUs",
                                   "Add 100 Coins: Add 100 Coins", "Add 1000 Coins: Add 1000 Coins",
                                   "Add 10000 Coins: Add 10000 Coins", "Ad Network: Show Mediation Debugger"));
}

TEST_F(DebugOptionsTest, TheLevelFieldKeepsBetweenOneAndAThousand)
{
    struct Case {
        int Typed;
        int Kept;
    };
    // Takes both ends of the range, one step outside each end, a value further below and one in
    // the middle. The ends themselves must be kept as typed.
    for (const Case c : {Case{0, 1}, Case{-5, 1}, Case{1, 1}, Case{37, 37}, Case{1000, 1000}, Case{1001, 1000}}) {
        SCOPED_TRACE(c.Typed);
        TypeLevel(c.Typed);
        EXPECT_EQ(DebugOptions::Current().Level(), c.Kept);
    }
}

TEST_F(DebugOptionsTest, ALevelBelowOneLaunchesNothing)
{
    // Level 0 (the value before any is typed) would ask the game flow for level index -1.
    for (const int level : {0, -1, INT_MIN}) {
        SCOPED_TRACE(level);
        // Set again in each round, so that a launch that did go through would show as a changed
        // level.
        GameValues::SetCurrentLevel(4);
        // Goes past the field's clamp, which would turn these values into 1 and make the launch
        // valid. `INT_MIN` is included because subtracting 1 from it overflows an int.
        DebugOptions::Current().SetLevel(level);
        Press(DebugOptions::LaunchLevel);
        EXPECT_EQ(GameValues::CurrentLevel(), 4);
        // The counter is not cleared between rounds, so it must stay at zero over all three
        // launches.
        EXPECT_EQ(LoadsAsked, 0);
    }
}

TEST_F(DebugOptionsTest, CoinButtonsAddThroughTheSetterSoTheCountersHearAtOnce)
{
    struct Case {
        std::string_view Button;
        int Before;
        int After;
    };
    // The last case checks that the sum stops at the top: `INT_MAX - 3` plus 10000 does not fit in
    // an int, so the result is `INT_MAX` and not a negative number.
    for (const Case c :
         {Case{DebugOptions::AddCoins100, 5, 105}, Case{DebugOptions::AddCoins1000, 5, 1005},
          Case{DebugOptions::AddCoins10000, 5, 10005}, Case{DebugOptions::AddCoins10000, INT_MAX - 3, INT_MAX}}) {
        SCOPED_TRACE(c.Button);
        // The starting amount is written straight into the record and the list is cleared
        // afterwards, so what the list holds later comes from the button alone.
        GameValues::Data().Coins = c.Before;
        CoinsSignalled.clear();
        Press(c.Button);
        EXPECT_EQ(GameValues::Coins(), c.After);
        // Exactly one signal per press, carrying the new total and not the amount added: 5 coins
        // plus 100 signals 105.
        EXPECT_THAT(CoinsSignalled, ElementsAre(c.After));
    }
}

TEST_F(DebugOptionsTest, TheMediationDebuggerOpensOnlyOnAnInitialisedNetwork)
{
    Press(DebugOptions::ShowMediationDebuggerName); // no network at all: nothing to open

    // The test keeps its own share of the network, so it can finish the initialisation and read
    // the recorded calls after handing it over.
    auto network = std::make_shared<eng::ScriptedAdNetwork>();
    AdsController::UseNetwork(network);
    Press(DebugOptions::ShowMediationDebuggerName);
    EXPECT_EQ(network->Recorded().MediationDebugger, 0) << "not initialised yet";

    network->CompleteInitialization(eng::ConsentDialogState::DoesNotApply);
    Press(DebugOptions::ShowMediationDebuggerName);
    // The count is a running total, so 1 also confirms that the two earlier presses opened
    // nothing.
    EXPECT_EQ(network->Recorded().MediationDebugger, 1);
    // The network was installed through a static call, so it is cleared here to keep it from
    // reaching later tests.
    AdsController::ResetStatics();
}

class DebugOptionsRateUsTest : public UIFixture {};

TEST_F(DebugOptionsRateUsTest, RateUsOpensThePromptEvenAfterARatingAndCountsAsTheFirstPrompt)
{
    CreateManager();
    // This component notes that a prompt was shown. It must exist before the press, or
    // `FirstRateUsShown` would stay false.
    GameScene->CreateObject("GameValues").AddComponent<GameValues>();
    GameValues::SetRateUsPerformed(true); // five stars given already: no automatic prompt comes again
    // Cleared first, so that the true value expected below can come from this press alone.
    GameValues::SetFirstRateUsShown(false);
    std::vector<std::string> reasons;
    Keep(Hub::ShowRateUs.Subscribe([&reasons](const std::string& reason) { reasons.push_back(reason); }));

    Press(DebugOptions::RateUs);

    EXPECT_THAT(reasons, ElementsAre("debug"));
    ASSERT_NE(UIManager::TopScreen(), nullptr);
    EXPECT_EQ(UIManager::TopScreen()->ScreenType(), EScreenType::RateUsScreen);
    EXPECT_EQ(Screen(EScreenType::RateUsScreen).Reason, "debug");
    EXPECT_TRUE(GameValues::FirstRateUsShown());
    EXPECT_TRUE(GameValues::RateUsPerformed());
}

class DebugOptionsFlowTest : public FlowFixture {};

TEST_F(DebugOptionsFlowTest, LevelsPastTheListLaunchADrawnConfigurationAndKeepTheirNumber)
{
    const std::shared_ptr<MainConfig> list = ContentList();
    GameManager& manager = CreateManager(list);
    Step(3);
    // The manager loads level index 0 by itself. Waiting for that keeps its load apart from the
    // launches that follow.
    ASSERT_THAT(Loaded, ElementsAre(0));

    // Eight configurations: level 9 and later draw among indices 5 and 6.
    std::vector<int> drawn;
    // With eight configurations, 9 is the first level past the list and 1000 the highest the field
    // accepts. Level 50, for example, must load as index 49 while its configuration is number 5 or
    // 6.
    for (const int level : {9, 50, 1000, 200, 9}) {
        SCOPED_TRACE(level);
        DebugOptions::Current().SetLevel(level);
        Press(DebugOptions::LaunchLevel);
        Step(3);
        EXPECT_EQ(Loaded.back(), level - 1) << "the level number is the player's, not the configuration's";
        const int index = CurrentIndex(manager, *list);
        EXPECT_GE(index, 5);
        EXPECT_LE(index, 6);
        drawn.push_back(index);
    }
    EXPECT_THAT(LevelScenes(), ::testing::SizeIs(1)) << "each launch replaces the level before";
    // Seeded, the draws are the same on every run; both configurations come up.
    EXPECT_THAT(drawn, ::testing::Contains(5));
    // Five draws are few, so changing the number or order of the launches above may leave one of
    // the two configurations out.
    EXPECT_THAT(drawn, ::testing::Contains(6));
    EXPECT_THAT(Errors, IsEmpty());
}

} // namespace
} // namespace sightrun::test
