// The debug panel in a real (hidden) window: F1 from SDL's own queue shows and hides it, a shown
// panel draws its sections without GL errors, and pointer events it takes never reach the game.

#include "engine/render/DebugPanel.h"
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class DebugPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::SdlWindowSettings settings;
        settings.Hidden = true;
        std::string error;
        _platform = eng::SdlPlatform::Create(settings, error);
        ASSERT_TRUE(_platform) << error;
        _panel = eng::DebugPanel::Create(*_platform, error);
        ASSERT_TRUE(_panel) << error;
        _platform->SetEventHook([this](const void* event) { return _panel->ProcessEvent(event); });
        _windowId = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        _platform->PollFrame(_input);
    }

    void TearDown() override
    {
        if (_platform) {
            _platform->SetEventHook(nullptr);
        }
        _panel.reset();
        _platform.reset();
    }

    void PushKey(Uint32 type, SDL_Keycode key, Uint8 repeat = 0)
    {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = _windowId;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&event);
    }

    void PushMouseDown(int x, int y)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.windowID = _windowId;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = SDL_PRESSED;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }

    /// The GL error left by whatever ran since the last call (GL_NO_ERROR when none).
    static unsigned FirstGlError()
    {
        using GetError = unsigned (*)();
        auto glGetErrorFn = reinterpret_cast<GetError>(SDL_GL_GetProcAddress("glGetError"));
        return glGetErrorFn != nullptr ? glGetErrorFn() : 0xFFFFFFFFu;
    }

    std::unique_ptr<eng::SdlPlatform> _platform;
    std::unique_ptr<eng::DebugPanel> _panel;
    eng::FrameInput _input;
    Uint32 _windowId = 0;
};

TEST_F(DebugPanelTest, F1PressesToggleItAndRepeatsAndOtherKeysDoNot)
{
    EXPECT_FALSE(_panel->IsVisible());
    PushKey(SDL_KEYDOWN, SDLK_F1);
    PushKey(SDL_KEYDOWN, SDLK_F1, 1); // held down: the system's repeats
    PushKey(SDL_KEYUP, SDLK_F1);
    PushKey(SDL_KEYDOWN, SDLK_F2);
    _platform->PollFrame(_input);
    EXPECT_TRUE(_panel->IsVisible());

    PushKey(SDL_KEYDOWN, SDLK_F1);
    PushKey(SDL_KEYUP, SDLK_F1);
    _platform->PollFrame(_input);
    EXPECT_FALSE(_panel->IsVisible());
}

TEST_F(DebugPanelTest, ShownPanelDrawsItsSectionsWithoutGlErrorsAndHiddenDrawsNone)
{
    int draws = 0;
    _panel->AddSection("Run", [&draws] { ++draws; });
    const eng::IVec2 screen = _platform->ScreenSize();
    FirstGlError();

    _panel->Render(screen);
    EXPECT_EQ(draws, 0);

    _panel->Toggle();
    for (int frame = 0; frame < 3; ++frame) {
        _platform->PollFrame(_input);
        _panel->Render(screen);
        _platform->Present();
    }
    EXPECT_EQ(draws, 3);
    EXPECT_EQ(FirstGlError(), 0u);
}

TEST_F(DebugPanelTest, PointerEventsTheHookTakesNeverReachTheGame)
{
    // The panel only takes what ImGui reports under it; a hook that takes everything shows the
    // platform's side, which must still pass the window's own events on.
    _platform->SetEventHook([](const void*) { return true; });
    PushMouseDown(20, 20);
    _platform->PollFrame(_input);
    EXPECT_TRUE(_input.Touches.empty());

    _platform->SetEventHook(nullptr);
    PushMouseDown(20, 20);
    _platform->PollFrame(_input);
    EXPECT_EQ(_input.Touches.size(), 1u);
}

} // namespace
