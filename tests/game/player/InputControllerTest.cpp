// The one-finger input: presses and releases while unlocked, the silent release when locked, the
// release on rotation, focus and pause while holding, and the window after focus returns.

#include "player/InputController.h"
#include "player/Orientation.h"
#include "player/PlayerController.h"

#include "tests/game/GameFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"

#include <algorithm>
#include <string>
#include <vector>

namespace sightrun::test {
namespace {

using eng::AppEvent;
using eng::DeviceOrientation;
using State = PlayerController::State;

class InputControllerTest : public GameFixture {
protected:
    InputControllerTest()
    {
        InputController::ResetStatics();
        Orientation::ResetStatics();
        eng::Log::SetListener([this](eng::LogLevel, std::string_view line) { Lines.emplace_back(line); });
        Keep(InputController::PointerDown.Subscribe([this] { Events.emplace_back("Down"); }));
        Keep(InputController::PointerUp.Subscribe([this] { Events.emplace_back("Up"); }));
        Keep(InputController::LostFocus.Subscribe(
            [this](bool lost) { Events.emplace_back(lost ? "LostFocus(true)" : "LostFocus(false)"); }));
        auto& object = GameScene->CreateObject("Input");
        object.AddComponent<Orientation>();
        Controller = &object.AddComponent<InputController>();
    }
    ~InputControllerTest() override
    {
        InputController::ResetStatics();
        Orientation::ResetStatics();
    }

    /// Puts the finger down and runs the frame that reports it as begun.
    void Press()
    {
        Platform.PressTouch({100.0f, 200.0f});
        Step();
    }
    void Release()
    {
        Platform.ReleaseTouch();
        Step();
    }

    bool Logged(std::string_view line) const { return std::find(Lines.begin(), Lines.end(), line) != Lines.end(); }

    InputController* Controller = nullptr;
    std::vector<std::string> Events;
    std::vector<std::string> Lines;
};

TEST_F(InputControllerTest, PressAndReleaseRaiseDownAndUpOnceEach)
{
    Press();
    EXPECT_TRUE(InputController::PointerDownActive);
    Step(5); // the held finger is reported as stationary
    Platform.MoveTouch({140.0f, 260.0f});
    Step(2);
    EXPECT_EQ(Events, (std::vector<std::string>{"Down"}));
    EXPECT_TRUE(InputController::PointerDownActive);

    Release();
    EXPECT_EQ(Events, (std::vector<std::string>{"Down", "Up"}));
    EXPECT_FALSE(InputController::PointerDownActive);
    EXPECT_TRUE(Logged("Touch Began"));
    EXPECT_TRUE(Logged("Touch Ended"));
}

TEST_F(InputControllerTest, CreationSwitchesMultiTouchOff)
{
    eng::Input::SetMultiTouchEnabled(true);
    GameScene->CreateObject("Second").AddComponent<InputController>();
    EXPECT_FALSE(eng::Input::MultiTouchEnabled());
}

TEST_F(InputControllerTest, TouchWhileAnotherScreenIsOnTopRaisesNothing)
{
    bool hudOnTop = false;
    InputController::GameUIEnabled = [&] { return hudOnTop; };
    EXPECT_TRUE(InputController::Locked());

    Press();
    Step(2);
    Release();
    EXPECT_TRUE(Events.empty());
    EXPECT_FALSE(InputController::PointerDownActive);

    // The HUD comes up while a finger is held: that touch began earlier and never counts as a
    // press; its lift is still reported as a release.
    Press();
    hudOnTop = true;
    Step(3);
    EXPECT_TRUE(Events.empty());
    EXPECT_FALSE(InputController::PointerDownActive);
    Release();
    EXPECT_EQ(Events, (std::vector<std::string>{"Up"}));

    // A new touch on the HUD steers as usual.
    Press();
    EXPECT_EQ(Events, (std::vector<std::string>{"Up", "Down"}));
    EXPECT_TRUE(InputController::PointerDownActive);
}

TEST_F(InputControllerTest, LockingWhileHoldingClearsTheFingerWithoutPointerUp)
{
    Press();
    PlayerController::DisableControlling = true; // the runner is knocked out
    EXPECT_TRUE(InputController::Locked());
    Step();
    EXPECT_FALSE(InputController::PointerDownActive);
    Release(); // lifted while locked
    EXPECT_EQ(Events, (std::vector<std::string>{"Down"}));

    PlayerController::DisableControlling = false;
    Press();
    EXPECT_EQ(Events, (std::vector<std::string>{"Down", "Down"}));
}

TEST_F(InputControllerTest, RotatingWhileHoldingReleasesOnceOutsideFinish)
{
    Press();
    Platform.SetOrientation(DeviceOrientation::LandscapeLeft);
    Step();
    EXPECT_EQ(Events, (std::vector<std::string>{"Down", "Up"}));
    EXPECT_FALSE(InputController::PointerDownActive);

    // Rotating back with the same finger still down releases nothing more.
    Platform.SetOrientation(DeviceOrientation::Portrait);
    Step();
    EXPECT_EQ(Events, (std::vector<std::string>{"Down", "Up"}));
}

TEST_F(InputControllerTest, RotatingDuringTheFinishKeepsTheFingerDown)
{
    Press();
    PlayerController::StateChanged.Fire(State::Finish);
    Platform.SetOrientation(DeviceOrientation::LandscapeRight);
    Step();
    EXPECT_EQ(Events, (std::vector<std::string>{"Down"}));
    EXPECT_TRUE(InputController::PointerDownActive);

    // Any later state lets a rotation release again.
    PlayerController::StateChanged.Fire(State::Attraction);
    Platform.SetOrientation(DeviceOrientation::Portrait);
    Step();
    EXPECT_EQ(Events, (std::vector<std::string>{"Down", "Up"}));
}

TEST_F(InputControllerTest, CancelledTouchRaisesNothingAndKeepsTheFingerDown)
{
    Press();
    Platform.CancelTouch();
    Step(2);
    EXPECT_EQ(Events, (std::vector<std::string>{"Down"}));
    EXPECT_TRUE(InputController::PointerDownActive);

    // The next touch that ends releases it.
    Press();
    Release();
    EXPECT_EQ(Events, (std::vector<std::string>{"Down", "Down", "Up"}));
}

struct AppEventCase {
    const char* Name;
    std::vector<AppEvent> Delivered;
    std::vector<std::string> Expected;
    bool StillDown;
};

class InputControllerAppEventTest : public InputControllerTest, public ::testing::WithParamInterface<AppEventCase> {};

TEST_P(InputControllerAppEventTest, WhileHolding)
{
    Press();
    for (const AppEvent& event : GetParam().Delivered) {
        if (event.What == AppEvent::Kind::Focus) {
            Platform.SetFocus(event.Value);
        } else {
            Platform.SetPause(event.Value);
        }
    }
    Step();
    std::vector<std::string> expected{"Down"};
    expected.insert(expected.end(), GetParam().Expected.begin(), GetParam().Expected.end());
    EXPECT_EQ(Events, expected);
    EXPECT_EQ(InputController::PointerDownActive, GetParam().StillDown);
}

constexpr AppEvent FocusLost{AppEvent::Kind::Focus, false};
constexpr AppEvent FocusBack{AppEvent::Kind::Focus, true};
constexpr AppEvent Paused{AppEvent::Kind::Pause, true};
constexpr AppEvent Resumed{AppEvent::Kind::Pause, false};

INSTANTIATE_TEST_SUITE_P(
    Cases, InputControllerAppEventTest,
    ::testing::Values(AppEventCase{"FocusLost", {FocusLost}, {"LostFocus(true)"}, false},
                      AppEventCase{"Paused", {Paused}, {"LostFocus(true)"}, false},
                      // Switching away reports both; the second finds the finger already released.
                      AppEventCase{"FocusLostThenPaused", {FocusLost, Paused}, {"LostFocus(true)"}, false},
                      AppEventCase{"PausedThenFocusLost", {Paused, FocusLost}, {"LostFocus(true)"}, false},
                      AppEventCase{"AwayAndBack", {FocusLost, Paused, Resumed, FocusBack}, {"LostFocus(true)"}, false},
                      // A regain without a loss keeps the finger and tells the listeners.
                      AppEventCase{"FocusBackWhileHeld", {FocusBack}, {"LostFocus(false)"}, true},
                      AppEventCase{"ResumedWhileHeld", {Resumed}, {"LostFocus(false)"}, true}),
    [](const ::testing::TestParamInfo<AppEventCase>& info) { return std::string(info.param.Name); });

TEST_F(InputControllerTest, FocusAndPauseAreLoggedAndIgnoredWhenNotHolding)
{
    Platform.SetFocus(false);
    Platform.SetPause(true);
    Step();
    EXPECT_TRUE(Events.empty());
    EXPECT_TRUE(Logged("On Application Focus False"));
    EXPECT_TRUE(Logged("On Application Pause True"));
}

TEST_F(InputControllerTest, TouchesRightAfterFocusReturnsAreIgnored)
{
    Press();
    Platform.SetFocus(false);
    Step();
    Platform.SetFocus(true);
    Step();
    // The finger held since before the interruption is lifted inside the window: no release.
    Release();
    // A new touch inside the window neither starts the runner nor, once held, counts later.
    Press();
    Step(2);
    EXPECT_EQ(Events, (std::vector<std::string>{"Down", "LostFocus(true)"}));
    EXPECT_FALSE(InputController::PointerDownActive);
    Release();

    // Well past the window a touch steers normally.
    Step(10);
    Press();
    Release();
    EXPECT_EQ(Events, (std::vector<std::string>{"Down", "LostFocus(true)", "Down", "Up"}));
}

TEST_F(InputControllerTest, ResumingOpensTheWindowAndARepeatedReturnRestartsIt)
{
    Platform.SetPause(true);
    Step();
    Platform.SetPause(false);
    Step(5); // 0.1 s into the window
    Platform.SetFocus(true);
    Step(5); // 0.1 s into the restarted window, 0.2 s after resuming
    Press();
    EXPECT_TRUE(Events.empty());
    Release();

    Step(5);
    Press();
    EXPECT_EQ(Events, (std::vector<std::string>{"Down"}));
}

TEST_F(InputControllerTest, SwitchingTheControllerOffDuringTheWindowDoesNotLeaveInputIgnored)
{
    Platform.SetFocus(true);
    Step();
    // Switching off ends the window's routine before it could close the window.
    Controller->SetEnabled(false);
    Controller->SetEnabled(true);
    Step(12);
    Press();
    EXPECT_EQ(Events, (std::vector<std::string>{"Down"}));
}

TEST_F(InputControllerTest, DisabledControllerStopsFollowingRotationsAndStates)
{
    Press();
    Controller->SetEnabled(false);
    Platform.SetOrientation(DeviceOrientation::LandscapeLeft);
    Step();
    EXPECT_EQ(Events, (std::vector<std::string>{"Down"}));
    EXPECT_EQ(Orientation::ChangeOrientation.SubscriberCount(), 0u);
    EXPECT_EQ(PlayerController::StateChanged.SubscriberCount(), 0u);
}

} // namespace
} // namespace sightrun::test
