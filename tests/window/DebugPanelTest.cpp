// The debug panel in a real (hidden) window: F1 from SDL's own queue shows and hides it, a shown
// panel draws its sections, options tabs and the ad network's window without GL errors, and
// pointer events it takes never reach the game. The game started with --debug-panel shows it.

#include "engine/render/DebugPanel.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/AdNetworkDebugWindow.h"
#include "engine/render/OptionsTab.h"
#include "engine/services/AdNetworkSimulated.h"
#include "tests/support/RunApp.h"
#include "tests/window/Png.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

    /// Clears the back buffer to black, draws the panel over it and reads the pixel at (x, y)
    /// counted from the top left, as RGBA.
    std::vector<std::uint8_t> DrawAndReadPixel(int x, int y)
    {
        using ClearColor = void (*)(float, float, float, float);
        using Clear = void (*)(unsigned);
        using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
        auto clearColor = reinterpret_cast<ClearColor>(SDL_GL_GetProcAddress("glClearColor"));
        auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
        auto readPixels = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
        std::vector<std::uint8_t> pixel(4, 0xFF);
        if (clearColor == nullptr || clear == nullptr || readPixels == nullptr) {
            ADD_FAILURE() << "no GL entry points";
            return pixel;
        }
        const eng::IVec2 screen = _platform->ScreenSize();
        clearColor(0.0f, 0.0f, 0.0f, 1.0f);
        clear(0x4000); // the colour buffer
        _panel->Render(screen);
        readPixels(x, screen.y - 1 - y, 1, 1, 0x1908, 0x1401, pixel.data()); // RGBA, unsigned bytes
        _platform->Present();
        return pixel;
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

TEST_F(DebugPanelTest, AnOptionsTabDrawsItsFieldsAndRunsPressesOnlyWhenAsked)
{
    int reads = 0;
    int presses = 0;
    eng::OptionsTab tab;
    tab.Name = "Options";
    eng::OptionsIntField field;
    field.Get = [&reads] { return ++reads, 3; };
    field.Set = [](int) {};
    field.Min = 1;
    field.Max = 10;
    tab.Members.push_back(eng::OptionsMember::Number("Level", "Level", 0, field));
    tab.Members.push_back(eng::OptionsMember::Button("Launch", "Launch", 1, [&presses] { ++presses; }));
    _panel->AddOptionsTab(std::move(tab));
    const eng::IVec2 screen = _platform->ScreenSize();
    FirstGlError();

    _panel->Render(screen);
    EXPECT_EQ(reads, 0) << "hidden: nothing drawn";
    _panel->SetVisible(true);
    for (int frame = 0; frame < 3; ++frame) {
        _platform->PollFrame(_input);
        _panel->Render(screen);
        _platform->Present();
    }
    EXPECT_EQ(reads, 3);
    _panel->RunPresses();
    EXPECT_EQ(presses, 0) << "nothing was pressed";
    EXPECT_EQ(FirstGlError(), 0u);
}

TEST_F(DebugPanelTest, TheAdNetworkWindowShowsWhileTheNetworkHasItsDebuggerOpen)
{
    auto network = std::make_shared<eng::SimulatedAdNetwork>();
    network->LoadRewardedAd("unit"); // something for the history
    eng::AddAdNetworkDebugWindow(*_panel, network);
    _panel->SetVisible(true);
    FirstGlError();
    // Inside the window's first place, below the panel's own window.
    constexpr int X = 200;
    constexpr int Y = 600;
    const auto drawn = [&] {
        std::vector<std::uint8_t> pixel;
        for (int frame = 0; frame < 2; ++frame) {
            _platform->PollFrame(_input);
            pixel = DrawAndReadPixel(X, Y);
        }
        return pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0;
    };

    EXPECT_FALSE(drawn()) << "closed: no window";
    network->ShowMediationDebugger();
    EXPECT_TRUE(drawn());
    network->CloseMediationDebugger();
    EXPECT_FALSE(drawn());
    network->ShowMediationDebugger();
    network.reset();
    EXPECT_FALSE(drawn()) << "the network is gone";
    EXPECT_EQ(FirstGlError(), 0u);
}

TEST(DebugPanelOptionTest, TheGameStartedWithTheOptionShowsThePanelFromTheStart)
{
    using sightrun::test::ScratchPath;
    const std::filesystem::path data = ScratchPath("debug-panel-data");
    const std::filesystem::path shot = ScratchPath("debug-panel.png");
    std::filesystem::remove_all(data);
    const sightrun::test::RunResult run = sightrun::test::RunApp("--frames 20 --seed 1 --debug-panel --data-dir " +
                                                                 data.string() + " --screenshot " + shot.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const sightrun::test::Image image = sightrun::test::LoadPng(shot);
    ASSERT_GT(image.width, 330);
    ASSERT_GT(image.height, 430);

    // The empty foot of the panel's window (it spans 10..330 by 10..430 points on a 540x960
    // window): ImGui's dark grey almost everywhere, where the lobby alone has sky, trees and title.
    const int scale = image.width / 540 > 0 ? image.width / 540 : 1;
    std::size_t panelGrey = 0;
    std::size_t looked = 0;
    for (int y = 405 * scale; y < 425 * scale; ++y) {
        for (int x = 20 * scale; x < 320 * scale; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
            const int r = image.rgba[i];
            const int g = image.rgba[i + 1];
            const int b = image.rgba[i + 2];
            panelGrey += r < 60 && g < 60 && b < 60 && std::abs(r - g) < 12 && std::abs(g - b) < 12 ? 1 : 0;
            ++looked;
        }
    }
    EXPECT_GT(static_cast<double>(panelGrey) / static_cast<double>(looked), 0.9) << shot;
    std::filesystem::remove_all(data);
}

} // namespace
