// The SDL platform in a real (hidden) window under a display: what it reports of the mouse, of
// touches and of the window's state, and the context it makes. Events are pushed into SDL's own
// queue, so they take the same path as the system's.

#include "engine/platform/SdlPlatform.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using eng::AppEvent;
using eng::FrameInput;
using eng::TouchPhase;
using eng::Vec2;

// Gives each test its own hidden window. The Push helpers only queue events; a Poll then turns
// what is queued into one frame of input in _input, so a test pushes, polls once per frame and
// checks the result.
class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::SdlWindowSettings settings;
        settings.Hidden = true;
        settings.ApplicationId = "com.example.window-test";
        std::string error;
        _platform = eng::SdlPlatform::Create(settings, error);
        ASSERT_TRUE(_platform) << error;
        // Creating the platform leaves its context current, which is how the window is found here.
        // The pushed events carry this id, and the platform ignores window events meant for
        // another window.
        _windowId = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        Poll(); // whatever the system said about the new window
    }

    // The returned reference is to _input, which the next call fills again. Tests can therefore
    // check the size on the call itself and read the rest of the same frame from _input.
    const FrameInput& Poll()
    {
        _platform->PollFrame(_input);
        return _input;
    }

    // Positions are SDL's window coordinates, with y counted down from the top. Passing
    // SDL_TOUCH_MOUSEID as `which` marks the event as one SDL made from a touch.
    void PushMouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
    {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = _windowId;
        event.button.which = which;
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }

    // The event's button state stays zero, so a motion counts as a drag only because the platform
    // remembers the earlier press.
    void PushMouseMotion(int x, int y)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = _windowId;
        event.motion.x = x;
        event.motion.y = y;
        SDL_PushEvent(&event);
    }

    // Unlike the mouse helpers, x and y are fractions of the window's width and height, from 0 to
    // 1, again from the top left.
    void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y)
    {
        SDL_Event event{};
        event.type = type;
        // Every finger comes from the same touch device, so only fingerId tells them apart.
        event.tfinger.touchId = 7;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        event.tfinger.windowID = _windowId;
        SDL_PushEvent(&event);
    }

    // A windowId of 0 means the test's own window; SDL never gives 0 to a real one.
    void PushWindowEvent(SDL_WindowEventID what, Uint32 windowId = 0)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = windowId != 0 ? windowId : _windowId;
        event.window.event = static_cast<Uint8>(what);
        SDL_PushEvent(&event);
    }

    std::unique_ptr<eng::SdlPlatform> _platform;
    Uint32 _windowId = 0;
    FrameInput _input;
};

TEST_F(SdlPlatformTest, OpensAPortraitWindowWithAnOpenGl33CoreContext)
{
    // SetUp asks for no size, so this is the default of the settings.
    EXPECT_EQ(_platform->WindowSize(), eng::IVec2(540, 960));
    EXPECT_EQ(_platform->ScreenSize(), eng::IVec2(540, 960));
    EXPECT_EQ(Poll().Orientation, eng::DeviceOrientation::Portrait);
    EXPECT_EQ(_platform->ApplicationId(), "com.example.window-test");

    using GetString = const unsigned char* (*)(unsigned int);
    using GetIntegerv = void (*)(unsigned int, int*);
    // The functions are looked up through SDL, which needs the context from SetUp to be current.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    auto getIntegerv = reinterpret_cast<GetIntegerv>(SDL_GL_GetProcAddress("glGetIntegerv"));
    ASSERT_TRUE(getString && getIntegerv);
    int major = 0;
    int minor = 0;
    int profile = 0;
    getIntegerv(0x821B /* GL_MAJOR_VERSION */, &major);
    getIntegerv(0x821C /* GL_MINOR_VERSION */, &minor);
    getIntegerv(0x9126 /* GL_CONTEXT_PROFILE_MASK */, &profile);
    // Version 3.3 becomes 33 and 4.6 becomes 46, so a newer context than the one asked for passes
    // too.
    EXPECT_GE(major * 10 + minor, 33) << getString(0x1F02 /* GL_VERSION */);
    EXPECT_TRUE(profile & 0x1 /* GL_CONTEXT_CORE_PROFILE_BIT */);
}

TEST_F(SdlPlatformTest, LeftMouseButtonIsOneFingerInPixelsFromTheBottomLeft)
{
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 200);
    ASSERT_EQ(Poll().Touches.size(), 1u);
    EXPECT_EQ(_input.Touches[0].Phase, TouchPhase::Began);
    EXPECT_EQ(_input.Touches[0].FingerId, 0);
    // SDL's y of 200 from the top is 960 - 200 = 760 from the bottom.
    EXPECT_EQ(_input.Touches[0].Position, Vec2(100.0f, 760.0f));

    PushMouseMotion(110, 180);
    ASSERT_EQ(Poll().Touches.size(), 1u);
    EXPECT_EQ(_input.Touches[0].Phase, TouchPhase::Moved);
    // Going from y 200 to 180 is upwards in the window, so the change is +20 once y counts from
    // the bottom.
    EXPECT_EQ(_input.Touches[0].DeltaPosition, Vec2(10.0f, 20.0f));

    // Nothing was pushed, yet a held button is still reported in every frame.
    ASSERT_EQ(Poll().Touches.size(), 1u);
    EXPECT_EQ(_input.Touches[0].Phase, TouchPhase::Stationary);

    PushMouseButton(SDL_MOUSEBUTTONUP, 120, 180);
    ASSERT_EQ(Poll().Touches.size(), 1u);
    EXPECT_EQ(_input.Touches[0].Phase, TouchPhase::Ended);
    // The release brings its own position: x is 120, not the 110 of the last motion, and y is 960
    // - 180 = 780.
    EXPECT_EQ(_input.Touches[0].Position, Vec2(120.0f, 780.0f));
    EXPECT_TRUE(Poll().Touches.empty());
}

TEST_F(SdlPlatformTest, OnlyRealPressesCount)
{
    // Moving without a press, the right button and mouse events SDL makes up from touches.
    PushMouseMotion(50, 50);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    EXPECT_TRUE(Poll().Touches.empty());
}

TEST_F(SdlPlatformTest, PressAndReleaseInOneFrameReportBeganThenEnded)
{
    // Both events are queued before the first poll. The release has to wait for the second frame,
    // or the press would never be seen as Began.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    PushMouseButton(SDL_MOUSEBUTTONUP, 10, 10);
    ASSERT_EQ(Poll().Touches.size(), 1u);
    EXPECT_EQ(_input.Touches[0].Phase, TouchPhase::Began);
    ASSERT_EQ(Poll().Touches.size(), 1u);
    EXPECT_EQ(_input.Touches[0].Phase, TouchPhase::Ended);
    EXPECT_TRUE(Poll().Touches.empty());
}

TEST_F(SdlPlatformTest, TouchesAreFingersNextToTheMouse)
{
    PushFinger(SDL_FINGERDOWN, 42, 0.5f, 0.25f);
    ASSERT_EQ(Poll().Touches.size(), 1u);
    EXPECT_EQ(_input.Touches[0].FingerId, 0);
    // Half of 540 is 270, and a quarter down from the top leaves 960 - 240 = 720 from the bottom.
    EXPECT_EQ(_input.Touches[0].Position, Vec2(270.0f, 720.0f));

    // A second pointer takes the next free id; the first keeps its own.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 0, 0);
    PushFinger(SDL_FINGERMOTION, 42, 0.5f, 0.5f);
    ASSERT_EQ(Poll().Touches.size(), 2u);
    EXPECT_EQ(_input.Touches[0].Phase, TouchPhase::Moved);
    EXPECT_EQ(_input.Touches[0].Position, Vec2(270.0f, 480.0f));
    EXPECT_EQ(_input.Touches[1].Phase, TouchPhase::Began);
    EXPECT_EQ(_input.Touches[1].FingerId, 1);

    PushFinger(SDL_FINGERUP, 42, 0.5f, 0.5f);
    ASSERT_EQ(Poll().Touches.size(), 2u);
    // An ended finger keeps its place for this last frame, so the mouse is still second.
    EXPECT_EQ(_input.Touches[0].Phase, TouchPhase::Ended);
    EXPECT_EQ(_input.Touches[1].Phase, TouchPhase::Stationary);

    // Finger 0 is free again.
    PushFinger(SDL_FINGERDOWN, 43, 0.1f, 0.1f);
    ASSERT_EQ(Poll().Touches.size(), 2u);
    // The list follows the order of arrival, not the ids: the mouse, with id 1, now comes before
    // the new finger with id 0.
    EXPECT_EQ(_input.Touches[1].Phase, TouchPhase::Began);
    EXPECT_EQ(_input.Touches[1].FingerId, 0);
}

TEST_F(SdlPlatformTest, WindowStateBecomesFocusAndPauseInOrder)
{
    // Holds a finger down so that losing the window has something to cancel.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 10);
    Poll();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); // told twice, reported once
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, _windowId + 1000); // another window's
    Poll();
    // Four window events leave two: the repeated focus loss and the other window's event add
    // nothing.
    ASSERT_EQ(_input.AppEvents.size(), 2u);
    EXPECT_EQ(_input.AppEvents[0].What, AppEvent::Kind::Focus);
    EXPECT_FALSE(_input.AppEvents[0].Value);
    EXPECT_EQ(_input.AppEvents[1].What, AppEvent::Kind::Pause);
    EXPECT_TRUE(_input.AppEvents[1].Value);
    // The finger held when the window went away is taken away.
    ASSERT_EQ(_input.Touches.size(), 1u);
    EXPECT_EQ(_input.Touches[0].Phase, TouchPhase::Canceled);

    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Poll();
    ASSERT_EQ(_input.AppEvents.size(), 2u);
    EXPECT_EQ(_input.AppEvents[0].What, AppEvent::Kind::Pause);
    EXPECT_FALSE(_input.AppEvents[0].Value);
    EXPECT_EQ(_input.AppEvents[1].What, AppEvent::Kind::Focus);
    EXPECT_TRUE(_input.AppEvents[1].Value);
    // The button was never released, but a canceled finger does not come back with the window.
    EXPECT_TRUE(_input.Touches.empty());
    EXPECT_FALSE(_platform->QuitRequested());
}

TEST_F(SdlPlatformTest, ClosingTheWindowRequestsQuitOnce)
{
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(Poll().QuitRequested);
    EXPECT_TRUE(_platform->QuitRequested());
    EXPECT_FALSE(Poll().QuitRequested); // reported in one frame, remembered by the platform
    EXPECT_TRUE(_platform->QuitRequested());
}

TEST_F(SdlPlatformTest, OrientationFollowsTheWindowsAspect)
{
    SDL_Window* window = SDL_GetWindowFromID(_windowId);
    // This resizes the real window instead of pushing an event, so the platform must report the
    // size the window actually has.
    SDL_SetWindowSize(window, 960, 540);
    EXPECT_EQ(Poll().Orientation, eng::DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(_platform->ScreenSize(), eng::IVec2(960, 540));
    SDL_SetWindowSize(window, 540, 960);
    EXPECT_EQ(Poll().Orientation, eng::DeviceOrientation::Portrait);
}

TEST_F(SdlPlatformTest, RefusedAddressesAreLoggedAndNotOpened)
{
    std::vector<std::string> warnings;
    eng::Log::SetListener([&](eng::LogLevel level, std::string_view line) {
        if (level == eng::LogLevel::Warning) {
            // The line is only a view, so its text is copied to outlive the callback.
            warnings.emplace_back(line);
        }
    });
    _platform->OpenUrl("file:///etc/passwd");
    // The listener refers to the local vector, so it is removed before the assertion below, which
    // can leave the test early.
    eng::Log::Reset();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Refusing to open 'file:///etc/passwd'"), std::string::npos) << warnings[0];
}

// The check is static and needs no window, so this test does without the fixture.
TEST(SdlPlatformUrlTest, OpensOnlyWebAndStoreAddresses)
{
    // The scheme decides, whatever its case, and must be present: an empty address or one starting
    // with a colon is refused. A space or line break refuses even an https address.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"market://details?id=com.example.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"", false},
        {":nothing", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--x", false},
    };
    for (const auto& [url, openable] : cases) {
        EXPECT_EQ(eng::SdlPlatform::IsOpenableUrl(url), openable) << url;
    }
}

} // namespace
