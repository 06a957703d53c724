/*
 * Drives the interface manager through its static calls and through `Hub` signals, then checks
 * which screens exist, which are stacked and which root is on. Most tests create a manager, build
 * a stack with `ShowScreen`, clear the journal and run one operation, so the journal holds only
 * the calls that operation caused. `StackTypes` gives the order of the stack, the journal the
 * order of shows and hides, and `ScreensOn` the roots left on. These can differ, since a screen
 * may stay stacked while switched off. The later tests change the stack from inside a show or
 * hide, then cover unusable configuration.
 */
#include "ui/UIManager.h"

#include "core/Hub.h"
#include "engine/core/World.h"
#include "tests/game/ui/UIFixture.h"
#include "ui/UIHooks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sightrun::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using T = EScreenType;

using UIManagerTest = UIFixture;

// The level complete screen must exist before the finish so that it hears of an unlocked
// achievement; nothing may be on screen or stacked before the first level starts.
TEST_F(UIManagerTest, CreationPreparesInGameAndLevelCompleteScreensSwitchedOff)
{
    UIManager& manager = CreateManager();

    EXPECT_EQ(UIManager::Instance.Get(), &manager);
    // Counted before the loop, because `Screen` goes through `GetScreen`, which would itself
    // create a screen that creation had left out.
    ASSERT_EQ(ScreensRootObject->ChildCount(), 2u);
    for (T type : {T::InGameScreen, T::LevelCompleteScreen}) {
        RecordingScreen& screen = Screen(type);
        // The fixture maps all types to one template, so the type cannot come from the template:
        // the manager has to give it to each copy.
        EXPECT_EQ(screen.ScreenType(), type);
        EXPECT_EQ(screen.Owner().Parent(), ScreensRootObject);
        EXPECT_FALSE(screen.IsOn());
    }
    EXPECT_THAT(UIManager::ScreenStack(), IsEmpty());
    EXPECT_FALSE(UIManager::GameUIEnabled());
    // Switched off without hooks or signals.
    EXPECT_THAT(RecordingScreen::Journal, IsEmpty());
    EXPECT_TRUE(Errors.empty());
}

// No `CreateManager` here. Queries must fall back to null, false or the default ratio, and
// operations must leave the stack empty rather than reach for an instance.
TEST_F(UIManagerTest, StackOperationsDoNothingBeforeTheManagerExists)
{
    EXPECT_EQ(UIManager::ShowScreen(T::MainMenuScreen), nullptr);
    EXPECT_EQ(UIManager::GetScreen(T::MainMenuScreen), nullptr);
    UIManager::InitScreen(T::MainMenuScreen);
    UIManager::HideScreen(T::MainMenuScreen);
    UIManager::GoBack();
    UIManager::HideAllScreens();
    UIManager::EmptyStack();
    UIManager::HideWaitingScreen();
    Hub::LevelStarted.Fire();

    EXPECT_EQ(UIManager::TopScreen(), nullptr);
    EXPECT_FALSE(UIManager::GameUIEnabled());
    EXPECT_EQ(UIManager::ScreensRoot(), nullptr);
    EXPECT_FLOAT_EQ(UIManager::CurrentAspectRatio(), 1.33f);
    EXPECT_THAT(UIManager::ScreenStack(), IsEmpty());
}

TEST_F(UIManagerTest, ScreensAreCreatedOnceOnFirstUse)
{
    UIManager& manager = CreateManager();

    BaseScreen* shop = UIManager::GetScreen(T::ShopScreen);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->ScreenType(), T::ShopScreen);
    EXPECT_EQ(UIManager::GetScreen(T::ShopScreen), shop);
    // Unlike `GetScreen`, which returns the existing screen, `CreateScreen` gives null for a type
    // that already has one and adds no second copy.
    EXPECT_EQ(manager.CreateScreen(T::ShopScreen), nullptr);
    // The in-game and level complete screens made at creation, plus the shop.
    EXPECT_EQ(ScreensRootObject->ChildCount(), 3u);
    // Creating is not showing.
    EXPECT_THAT(UIManager::ScreenStack(), IsEmpty());
}

TEST_F(UIManagerTest, ShowScreenHidesTheTopThenPushesAndShowsTheNewOne)
{
    CreateManager();

    BaseScreen* lobby = UIManager::ShowScreen(T::MainMenuScreen);
    EXPECT_EQ(lobby, UIManager::GetScreen(T::MainMenuScreen));
    BaseScreen* shop = UIManager::ShowScreen(T::ShopScreen);

    EXPECT_EQ(UIManager::TopScreen(), shop);
    EXPECT_THAT(StackTypes(), ElementsAre("MainMenuScreen", "ShopScreen"));
    // The old top is hidden before the new screen is shown, so two roots are not on together. The
    // lobby keeps its stack entry while off.
    EXPECT_THAT(RecordingScreen::Journal, ElementsAre("Show MainMenuScreen", "Hide MainMenuScreen", "Show ShopScreen"));
    EXPECT_THAT(ScreensOn(), ElementsAre("ShopScreen"));
}

TEST_F(UIManagerTest, ShowAndHideSwitchTheRootAroundTheirHooksAndSignal)
{
    CreateManager();
    RecordingScreen& shop = Screen(T::ShopScreen);
    // Empty means the signal has not fired, which a plain bool could not tell from "fired with the
    // root off".
    std::optional<bool> onWhenHideFired;
    Keep(shop.OnHide.Subscribe([&] { onWhenHideFired = shop.IsOn(); }));

    // Called on the screen itself, not through the manager, to check the order inside one show:
    // the root goes on first, then `OnShowBegin` runs.
    shop.Show();
    EXPECT_TRUE(shop.OnWhenShowBegan);
    EXPECT_FALSE(onWhenHideFired.has_value());

    shop.Hide();
    // `OnHideBegin` runs while the root is still on, whereas `OnHide` fires once it is off.
    // Subscribers to `OnHide` can therefore count on the screen being gone.
    EXPECT_TRUE(shop.OnWhenHideBegan);
    EXPECT_EQ(onWhenHideFired, std::optional<bool>(false));

    onWhenHideFired.reset();
    shop.Show();
    // Switches the root off but fires no `OnHide`, so anything waiting for that signal does not
    // hear of this kind of hide.
    shop.HideInstant();
    EXPECT_FALSE(shop.IsOn());
    EXPECT_FALSE(onWhenHideFired.has_value());
}

TEST_F(UIManagerTest, ShowingTheTopAgainStacksItTwiceAndGoBackRemovesTheLowerOne)
{
    CreateManager();
    UIManager::ShowScreen(T::ShopScreen);
    UIManager::ShowScreen(T::ShopScreen);
    EXPECT_THAT(StackTypes(), ElementsAre("ShopScreen", "ShopScreen"));
    EXPECT_THAT(RecordingScreen::Journal, ElementsAre("Show ShopScreen", "Hide ShopScreen", "Show ShopScreen"));

    RecordingScreen::Journal.clear();
    UIManager::GoBack();
    EXPECT_THAT(StackTypes(), ElementsAre("ShopScreen"));
    // Both entries are the same screen, so the order matters: hiding after the show would leave
    // the remaining entry on the stack with its root off.
    EXPECT_THAT(RecordingScreen::Journal, ElementsAre("Hide ShopScreen", "Show ShopScreen"));
    EXPECT_THAT(ScreensOn(), ElementsAre("ShopScreen"));
}

TEST_F(UIManagerTest, GoBackHidesTheTopAndShowsTheOneBelow)
{
    CreateManager();
    UIManager::ShowScreen(T::MainMenuScreen);
    UIManager::ShowScreen(T::ShopScreen);
    RecordingScreen::Journal.clear();

    UIManager::GoBack();
    EXPECT_THAT(StackTypes(), ElementsAre("MainMenuScreen"));
    EXPECT_THAT(RecordingScreen::Journal, ElementsAre("Hide ShopScreen", "Show MainMenuScreen"));

    // The last screen goes and nothing is shown in its place; an empty stack ignores the call.
    RecordingScreen::Journal.clear();
    UIManager::GoBack();
    UIManager::GoBack();
    EXPECT_THAT(UIManager::ScreenStack(), IsEmpty());
    EXPECT_THAT(RecordingScreen::Journal, ElementsAre("Hide MainMenuScreen"));
    EXPECT_THAT(ScreensOn(), IsEmpty());
}

TEST_F(UIManagerTest, HideScreenRemovesTheLowestEntryOfItsTypeWithoutShowingTheNewTop)
{
    CreateManager();
    UIManager::ShowScreen(T::InGameScreen);
    UIManager::ShowScreen(T::LevelFailedScreen);
    UIManager::ShowScreen(T::InGameScreen);
    RecordingScreen::Journal.clear();

    // From InGame, LevelFailed, InGame the bottom entry goes. The entry on top shares its root, so
    // it is now switched off although it stays stacked.
    UIManager::HideScreen(T::InGameScreen);
    EXPECT_THAT(StackTypes(), ElementsAre("LevelFailedScreen", "InGameScreen"));
    EXPECT_THAT(RecordingScreen::Journal, ElementsAre("Hide InGameScreen"));

    // The shop is not stacked, so this changes nothing. The next call removes the remaining
    // in-game entry, and LevelFailed becomes the top without being shown.
    UIManager::HideScreen(T::ShopScreen);
    UIManager::HideScreen(T::InGameScreen);
    EXPECT_THAT(StackTypes(), ElementsAre("LevelFailedScreen"));
    EXPECT_THAT(ScreensOn(), IsEmpty());
}

TEST_F(UIManagerTest, HideAllScreensHidesOnlyTheTopAndEmptiesTheStack)
{
    CreateManager();
    UIManager::ShowScreen(T::MainMenuScreen);
    UIManager::ShowScreen(T::ShopScreen);
    UIManager::ShowScreen(T::AchievementScreen);
    RecordingScreen::Journal.clear();

    UIManager::HideAllScreens();
    EXPECT_THAT(UIManager::ScreenStack(), IsEmpty());
    // The two lower screens were already hidden when others covered them, so one hide is enough to
    // leave nothing on.
    EXPECT_THAT(RecordingScreen::Journal, ElementsAre("Hide AchievementScreen"));
    EXPECT_THAT(ScreensOn(), IsEmpty());

    UIManager::ShowScreen(T::ShopScreen);
    RecordingScreen::Journal.clear();
    // Drops the entries without calling `Hide`, in contrast to `HideAllScreens`: no hide is
    // journaled for the shop that was just shown.
    UIManager::EmptyStack();
    EXPECT_THAT(UIManager::ScreenStack(), IsEmpty());
    EXPECT_THAT(RecordingScreen::Journal, IsEmpty());
}

// One signal and its effect: `Before` is shown in order on an empty stack, `Fire` sends the
// signal, and `After` lists the expected stack, bottom first. `After` must not be empty, because
// its last entry is also the one screen expected to be on.
struct HubCase {
    const char* Name;
    std::vector<T> Before;
    std::function<void()> Fire;
    std::vector<std::string> After;
};

TEST_F(UIManagerTest, HubSignalsBecomeStackOperations)
{
    // Continue and Restart start from the same stack and part ways: Continue replaces LevelFailed
    // with a second InGame entry above the first, while Restart leaves only the lobby.
    // LevelStarted brings up the lobby, not the in-game screen.
    const std::vector<HubCase> cases{
        {"GoBack", {T::MainMenuScreen, T::ShopScreen}, [] { Hub::GoBack.Fire(); }, {"MainMenuScreen"}},
        {"ShowGDPR", {T::MainMenuScreen}, [] { Hub::ShowGDPR.Fire(); }, {"MainMenuScreen", "GDPRScreen"}},
        {"LevelStarted", {}, [] { Hub::LevelStarted.Fire(); }, {"MainMenuScreen"}},
        {"LevelFailed", {T::InGameScreen}, [] { Hub::LevelFailed.Fire(0.5f); }, {"InGameScreen", "LevelFailedScreen"}},
        {"LevelComplete",
         {T::InGameScreen},
         [] { Hub::LevelComplete.Fire(); },
         {"InGameScreen", "LevelCompleteScreen"}},
        {"Continue",
         {T::MainMenuScreen, T::InGameScreen, T::LevelFailedScreen},
         [] { Hub::Continue.Fire(); },
         {"MainMenuScreen", "InGameScreen", "InGameScreen"}},
        {"Restart",
         {T::MainMenuScreen, T::InGameScreen, T::LevelFailedScreen},
         [] { Hub::Restart.Fire(); },
         {"MainMenuScreen"}},
        {"ShowRateUs",
         {T::MainMenuScreen},
         [] { Hub::ShowRateUs.Fire("by_user"); },
         {"MainMenuScreen", "RateUsScreen"}},
        {"HideRateUs", {T::MainMenuScreen, T::RateUsScreen}, [] { Hub::HideRateUs.Fire(); }, {"MainMenuScreen"}},
    };
    CreateManager();
    for (const HubCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // All cases share one manager, so the stack left by the previous case has to go before
        // `Before` is built.
        UIManager::HideAllScreens();
        for (T type : c.Before) {
            UIManager::ShowScreen(type);
        }
        c.Fire();
        EXPECT_EQ(StackTypes(), c.After);
        // Only the top is ever on.
        EXPECT_THAT(ScreensOn(), ElementsAre(c.After.back()));
    }
}

TEST_F(UIManagerTest, FailedAndRateUsScreensReceiveTheSignalPayload)
{
    CreateManager();
    Hub::LevelFailed.Fire(0.25f);
    // `Progress` starts at -1 and `Reason` empty, so a match shows that the payload was handed
    // over.
    EXPECT_FLOAT_EQ(Screen(T::LevelFailedScreen).Progress, 0.25f);
    Hub::ShowRateUs.Fire("periodic");
    EXPECT_EQ(Screen(T::RateUsScreen).Reason, "periodic");
}

TEST_F(UIManagerTest, ScreensWithoutTheFailedOrRateUsBehaviourAreStillShown)
{
    // These screens lack the interfaces that take the progress and the reason. The payload then
    // has no receiver, but the screen must still be stacked.
    CreateManager(SettingsFor(ShownTypes, "templates/Screens/Bare"));
    Hub::LevelFailed.Fire(0.25f);
    Hub::ShowRateUs.Fire("debug");
    EXPECT_THAT(StackTypes(), ElementsAre("LevelFailedScreen", "RateUsScreen"));
}

TEST_F(UIManagerTest, GameUIEnabledOnlyWhileTheInGameScreenIsOnTop)
{
    CreateManager();
    EXPECT_FALSE(UIManager::GameUIEnabled());
    for (T type : ShownTypes) {
        UIManager::ShowScreen(type);
        // The screens pile up without being removed. InGameScreen is fourth in the list, so the
        // flag turns true there and false again at the fifth, although the in-game entry is still
        // stacked below.
        EXPECT_EQ(UIManager::GameUIEnabled(), type == T::InGameScreen) << ToString(type);
    }
    UIManager::HideAllScreens();
    EXPECT_FALSE(UIManager::GameUIEnabled());
}

// One level as the game plays it: the stack keeps the complete screen under the next lobby.
TEST_F(UIManagerTest, ALevelFromLobbyToCompleteAndTheNextLobby)
{
    CreateManager();
    Hub::LevelStarted.Fire();
    EXPECT_FALSE(UIManager::GameUIEnabled());
    UIManager::HideScreen(T::MainMenuScreen); // the tap-to-play area
    UIManager::ShowScreen(T::InGameScreen);
    EXPECT_TRUE(UIManager::GameUIEnabled());
    Hub::LevelFailed.Fire(0.4f);
    EXPECT_FALSE(UIManager::GameUIEnabled());
    Hub::Continue.Fire();
    EXPECT_TRUE(UIManager::GameUIEnabled());
    Hub::LevelComplete.Fire();
    Hub::LevelStarted.Fire();
    // The lobby was removed by hand, so the stack grows from InGame. LevelFailed goes on top,
    // Continue swaps it for a second InGame, then LevelComplete and the new lobby follow. Nothing
    // clears the older entries on this path.
    EXPECT_THAT(StackTypes(), ElementsAre("InGameScreen", "InGameScreen", "LevelCompleteScreen", "MainMenuScreen"));
    EXPECT_THAT(ScreensOn(), ElementsAre("MainMenuScreen"));
}

// The level complete screen's Show() can ask for the rate-us screen: it must land above it.
TEST_F(UIManagerTest, AScreenOpenedFromAnotherScreensShowLandsAboveIt)
{
    CreateManager();
    // Only its first show asks, as the prompt is due once.
    bool asked = false;
    // The action runs at the end of each show of this type and holds a reference to the local
    // flag. The map is static and outlives that flag, which is why the fixture's destructor clears
    // it.
    RecordingScreen::AfterShow[T::LevelCompleteScreen] = [&asked] {
        // `std::exchange` sets the flag before the signal fires and returns the old value. Closing
        // the prompt shows the complete screen again, and without the flag that show would open
        // another prompt.
        if (!std::exchange(asked, true)) {
            Hub::ShowRateUs.Fire("first_shown");
        }
    };
    UIManager::ShowScreen(T::InGameScreen);
    RecordingScreen::Journal.clear();

    Hub::LevelComplete.Fire();
    // The prompt is requested while the complete screen's `Show` is still running, so the complete
    // screen must be pushed before it is shown. Pushed afterwards, it would end up above the
    // prompt.
    EXPECT_THAT(StackTypes(), ElementsAre("InGameScreen", "LevelCompleteScreen", "RateUsScreen"));
    EXPECT_THAT(RecordingScreen::Journal, ElementsAre("Hide InGameScreen", "Show LevelCompleteScreen",
                                                      "Hide LevelCompleteScreen", "Show RateUsScreen"));
    EXPECT_THAT(ScreensOn(), ElementsAre("RateUsScreen"));

    // Closing the prompt goes back to the complete screen.
    Hub::HideRateUs.Fire();
    EXPECT_THAT(StackTypes(), ElementsAre("InGameScreen", "LevelCompleteScreen"));
    EXPECT_THAT(ScreensOn(), ElementsAre("LevelCompleteScreen"));
}

// A restart fired while the top screen hides empties the stack under GoBack's feet.
TEST_F(UIManagerTest, GoBackCopesWithAHideThatChangesTheStack)
{
    CreateManager();
    UIManager::ShowScreen(T::MainMenuScreen);
    UIManager::ShowScreen(T::ShopScreen);
    Keep(Screen(T::ShopScreen).OnHide.Subscribe([] { UIManager::EmptyStack(); }));

    // `OnHide` fires in the middle of this call and leaves no entries, so a top or size read
    // before the hide no longer holds when `GoBack` goes on.
    UIManager::GoBack();
    EXPECT_THAT(UIManager::ScreenStack(), IsEmpty());
}

TEST_F(UIManagerTest, HideScreenRemovesItsOwnEntryWhenItsHideClosesAScreenBelow)
{
    CreateManager();
    UIManager::ShowScreen(T::MainMenuScreen);
    UIManager::ShowScreen(T::LevelFailedScreen);
    UIManager::ShowScreen(T::InGameScreen);
    Keep(Screen(T::LevelFailedScreen).OnHide.Subscribe([] { UIManager::HideScreen(T::MainMenuScreen); }));

    // LevelFailed sits at index 1. Its hide removes the lobby below, which moves it to 0 and
    // InGame to 1, so erasing by the index found before the hide would take InGame instead.
    UIManager::HideScreen(T::LevelFailedScreen);
    EXPECT_THAT(StackTypes(), ElementsAre("InGameScreen"));
}

TEST_F(UIManagerTest, TypesWithoutAUsableTemplateGiveNoScreen)
{
    // Covers the two screens prepared at creation and the lobby, so setup logs nothing. The three
    // failures differ: Achievement has no entry, GDPR has a null template, and Shop has a template
    // that carries no screen.
    auto settings = SettingsFor({T::MainMenuScreen, T::InGameScreen, T::LevelCompleteScreen});
    settings->ScreensPrefabs.push_back({T::GDPRScreen, nullptr});
    settings->ScreensPrefabs.push_back({T::ShopScreen, eng::AssetDatabase::LoadTemplate("templates/Screens/NoScreen")});
    CreateManager(settings);
    UIManager::ShowScreen(T::MainMenuScreen);
    // With no errors so far, the count of three below means one for each failed show.
    ASSERT_TRUE(Errors.empty());

    EXPECT_EQ(UIManager::ShowScreen(T::AchievementScreen), nullptr);
    EXPECT_EQ(UIManager::ShowScreen(T::GDPRScreen), nullptr);
    EXPECT_EQ(UIManager::ShowScreen(T::ShopScreen), nullptr);
    EXPECT_EQ(Errors.size(), 3u);
    // A failed show must not disturb the current top: the lobby is neither covered nor hidden.
    EXPECT_THAT(StackTypes(), ElementsAre("MainMenuScreen"));
    EXPECT_THAT(ScreensOn(), ElementsAre("MainMenuScreen"));
    // The copy that carried no screen is dropped at the end of the frame.
    Step();
    // InGame, LevelComplete and the lobby remain.
    EXPECT_EQ(ScreensRootObject->ChildCount(), 3u);
}

TEST_F(UIManagerTest, AManagerWithoutConfigurationLogsAndShowsNothing)
{
    CreateManager(nullptr);
    EXPECT_EQ(Errors.size(), 2u); // the two screens it prepares at creation
    // The signal that otherwise brings up the lobby must leave the stack empty here.
    Hub::LevelStarted.Fire();
    EXPECT_THAT(UIManager::ScreenStack(), IsEmpty());
}

TEST_F(UIManagerTest, AspectRatioIsHeightOverWidthWhenTheScreenReportsASize)
{
    struct Case {
        std::function<ScreenPixels()> Size;
        float Expected;
    };
    // A missing hook and a width of zero both give the default, the latter because the ratio
    // divides by the width. For 1080 by 1920 it is 1920 / 1080, about 1.78.
    const std::vector<Case> cases{
        {nullptr, 1.33f},
        {[] {
             return ScreenPixels{1080, 1920};
         },
         1920.0f / 1080.0f},
        {[] {
             return ScreenPixels{0, 1920};
         },
         1.33f},
    };
    for (const Case& c : cases) {
        UIStatics::Reset();
        // Set before the manager is created, so the size is available whether it is read at
        // creation or on the call.
        UIHooks::ScreenSize = c.Size;
        CreateManager();
        EXPECT_FLOAT_EQ(UIManager::CurrentAspectRatio(), c.Expected);
    }
}

TEST_F(UIManagerTest, HideWaitingScreenHidesTheConfiguredOne)
{
    UIManager& manager = CreateManager();
    // No waiting screen is configured yet, so this call must simply do nothing.
    UIManager::HideWaitingScreen();
    RecordingScreen& waiting = Screen(T::ShopScreen);
    // Shown directly and not through `ShowScreen`, so the later hide has to find the screen
    // through the manager's field, not the stack.
    waiting.Show();
    ContentField<eng::Ref<BaseScreen>>(manager, "waitingScreen") = &waiting;
    RecordingScreen::Journal.clear();

    UIManager::HideWaitingScreen();
    EXPECT_THAT(RecordingScreen::Journal, ElementsAre("Hide ShopScreen"));
    EXPECT_FALSE(waiting.IsOn());
}

} // namespace
} // namespace sightrun::test
