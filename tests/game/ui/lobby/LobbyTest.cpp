// The lobby inside the real main scene: its touch area hands over to the runner in one touch,
// and its buttons keep their own touches.

#include "tests/game/ui/lobby/LobbyFixture.h"

#include "engine/services/AdNetworkScripted.h"
#include "game/GameValues.h"
#include "integration/AdsController.h"
#include "player/InputController.h"
#include "ui/lobby/SettingsMenu.h"

#include <memory>

namespace sightrun::test {
namespace {

class LobbyTest : public LobbyFixture {
protected:
    void SetUp() override
    {
        StartGame();
        ASSERT_NE(UIManager::TopScreen(), nullptr);
        ASSERT_EQ(UIManager::TopScreen()->ScreenType(), EScreenType::MainMenuScreen);
        Lobby = &UIManager::TopScreen()->Owner();
    }

    eng::SceneObject* Lobby = nullptr;
};

TEST_F(LobbyTest, ButtonsKeepTheirTouchesAndTheTouchThatClosesTheLobbyLaunchesTheRunner)
{
    auto& menu = Part<SettingsMenu>(*Lobby, "Settings");
    StepSeconds(SettingsMenu::DoubleClickSeconds);
    TapOn(Child(*Lobby, "Settings/Button"));
    EXPECT_TRUE(menu.IsOpen());
    StepSeconds(0.3f);
    // The privacy link opens the address the monetization settings hold.
    TapOn(Child(*Lobby, "Settings/Menu/Privacy"));
    ASSERT_EQ(Platform.OpenedUrls().size(), 1u);
    EXPECT_EQ(Platform.OpenedUrls()[0].rfind("https://", 0), 0u) << Platform.OpenedUrls()[0];
    EXPECT_EQ(UIManager::TopScreen()->ScreenType(), EScreenType::MainMenuScreen);
    EXPECT_EQ(Runner()->CurrentState(), State::Start);

    // While the runner may not be steered, a touch on the play area leaves the lobby up.
    eng::SceneObject& area = Child(*Lobby, "TapToPlay/Hint");
    PlayerController::DisableControlling = true;
    TapOn(area);
    EXPECT_EQ(UIManager::TopScreen()->ScreenType(), EScreenType::MainMenuScreen);
    EXPECT_TRUE(Lobby->ActiveSelf());
    EXPECT_EQ(Runner()->CurrentState(), State::Start);

    PlayerController::DisableControlling = false;

    // Nor on a first start whose ad network has not started yet: its consent notice comes first.
    const bool answered = GameValues::GDPRShown();
    GameValues::SetGDPRShown(false);
    AdsController::UseNetwork(std::make_shared<eng::ScriptedAdNetwork>());
    TapOn(area);
    EXPECT_EQ(UIManager::TopScreen()->ScreenType(), EScreenType::MainMenuScreen);
    EXPECT_EQ(Runner()->CurrentState(), State::Start);
    AdsController::UseNetwork(nullptr);
    GameValues::SetGDPRShown(answered);

    PressOn(area);
    EXPECT_FALSE(Lobby->ActiveSelf());
    EXPECT_FALSE(menu.IsOpen()) << "the menu closes with its screen";
    EXPECT_TRUE(UIManager::GameUIEnabled());
    ASSERT_EQ(UIManager::ScreenStack().size(), 1u) << "the lobby leaves the stack";
    EXPECT_TRUE(UIManager::TopScreen()->Owner().ActiveSelf());
    EXPECT_EQ(Runner()->CurrentState(), State::Launch);
    EXPECT_TRUE(InputController::PointerDownActive);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

} // namespace
} // namespace sightrun::test
