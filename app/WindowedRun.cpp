/*
 * Runs the game in a window: `Open` builds the window, renderer, audio and debug panel, `Attach`
 * hooks drawing and panel presses into the world's frame phases, and `Finish` unhooks them and
 * settles the screenshot. In between, the render phase calls `DrawFrame`, which renders the world
 * with its interface, takes the screenshot when its frame comes, presents and counts. The flags
 * `_audioOpened` and `_hooksSet` record which global settings this run made, so that just those
 * are undone.
 */
#include "app/WindowedRun.h"

#include "app/PrintLine.h"
#include "app/SaveWarning.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/AdNetworkDebugWindow.h"
#include "engine/render/DebugPanel.h"
#include "engine/render/OptionsTab.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRender.h"
#include "ui/UIHooks.h"

#include <fmt/format.h>

#include <cstdio>
#include <utility>
#include <vector>

namespace sightrun::app {

std::unique_ptr<WindowedRun> WindowedRun::Open(eng::HeadlessPlatform& scripted, const WindowOptions& options)
{
    eng::SdlWindowSettings settings;
    settings.Title = options.Title;
    settings.Size = options.Size;
    settings.Samples = options.Samples;
    settings.ApplicationId = options.ApplicationId;
    std::string error;
    std::unique_ptr<eng::SdlPlatform> window = eng::SdlPlatform::Create(settings, error);
    if (!window) {
        eng::Log::Warning("{}; running headless instead", error);
        return nullptr;
    }
    std::unique_ptr<WindowedRun> run(new WindowedRun(std::move(window), scripted, options));
    // Returning from here destroys the half-built run. Its destructor copes, because the audio and
    // hook flags are still false and there is no panel yet.
    if (!run->_renderer->Init(error)) {
        eng::Log::Warning("Cannot start the renderer: {}; running headless instead", error);
        return nullptr;
    }
    eng::Audio::SetBackend(eng::OpenSdlAudioBackend(eng::Content::Root()));
    run->_audioOpened = true;
    // The developer's panel is a help, not a need: the run goes on without it.
    run->_panel = eng::DebugPanel::Create(*run->_window, error);
    if (run->_panel) {
        eng::DebugPanel& panel = *run->_panel;
        panel.SetVisible(options.DebugPanelShown);
        // The hook holds a reference to the panel, so it must be removed before the panel is
        // destroyed; the destructor does so in that order.
        run->_window->SetEventHook([&panel](const void* event) { return panel.ProcessEvent(event); });
    } else {
        eng::Log::Warning("{}", error);
    }
    return run;
}

void WindowedRun::AddDebugOptions(eng::OptionsTab options, const std::shared_ptr<eng::SimulatedAdNetwork>& network)
{
    // Without a panel the options are dropped, so callers need not ask whether one was created.
    if (!_panel) {
        return;
    }
    _panel->AddOptionsTab(std::move(options));
    if (network) {
        eng::AddAdNetworkDebugWindow(*_panel, network);
    }
}

// `_platform` is built from `*_window`, so `_window` must be declared before it in the class:
// members are initialised in declaration order, not in the order of this list. `options` is moved
// from last, after `SteadyFrames` has been read.
WindowedRun::WindowedRun(std::unique_ptr<eng::SdlPlatform> window, eng::HeadlessPlatform& scripted,
                         WindowOptions options)
    : _window(std::move(window)),
      _platform(std::make_unique<WindowedPlatform>(*_window, scripted, options.SteadyFrames)),
      _renderer(std::make_unique<eng::Renderer>()),
      _ui(std::make_unique<eng::UiDrawList>()),
      _options(std::move(options))
{}

// The renderer's GL objects go before the window's context does, and the audio device closes
// while SDL is still up, so that the mixer's thread stops before its clips are freed.
WindowedRun::~WindowedRun()
{
    if (_audioOpened) {
        eng::Audio::SetBackend(nullptr);
    }
    if (_hooksSet) {
        UIHooks::ScreenSize = nullptr;
        UIHooks::IsSplashFinished = nullptr;
    }
    if (_window) {
        _window->SetEventHook(nullptr);
    }
    _panel.reset();
    _renderer.reset();
    _window.reset();
}

void WindowedRun::Attach(eng::World& world)
{
    // The callbacks keep `this` and a reference to the world, so both must stay alive until
    // `Finish` disposes of the subscriptions.
    _renderSubscription = world.Phase(eng::FramePhase::Render).Subscribe([this, &world] { DrawFrame(world); });
    // A pressed button acts where a tap on the interface would, before the frame's game work.
    _pressSubscription = world.Phase(eng::FramePhase::Pointer).Subscribe([this] {
        if (_panel) {
            _panel->RunPresses();
        }
    });
    // The interface reads the screen and the splash through hooks; others may have set them first.
    if (!UIHooks::ScreenSize && !UIHooks::IsSplashFinished) {
        _hooksSet = true;
        UIHooks::ScreenSize = [this] {
            const eng::IVec2 size = _window->ScreenSize();
            return ScreenPixels{size.x, size.y};
        };
        UIHooks::IsSplashFinished = [this] { return _splashFinished; };
    }
    _secondStarted = std::chrono::steady_clock::now();
}

// Returns false just when a screenshot was asked for and could not be written. An earlier failure
// is not tried again.
bool WindowedRun::Finish(eng::World& world)
{
    _renderSubscription.Dispose();
    _pressSubscription.Dispose();
    if (_hooksSet) {
        UIHooks::ScreenSize = nullptr;
        UIHooks::IsSplashFinished = nullptr;
        _hooksSet = false;
    }
    if (!_options.ScreenshotPath.empty() && !_screenshotWritten && !_screenshotFailed) {
        // The run ended before the asked frame (or no frame was asked): show the world as it is.
        if (_options.ScreenshotFrame > 0) {
            eng::Log::Warning("The run ended after {} frames, before frame {}; the screenshot shows the last one",
                              eng::Time::FrameCount(), _options.ScreenshotFrame);
        }
        const eng::IVec2 screen = _window->ScreenSize();
        // Renders anew, because the last frame has been presented and its pixels can no longer be
        // relied on. The result is read back without being shown.
        RenderFrame(world, screen);
        WriteScreenshot(screen, eng::Time::FrameCount());
    }
    return _options.ScreenshotPath.empty() || _screenshotWritten;
}

void WindowedRun::DrawFrame(eng::World& world)
{
    const eng::IVec2 screen = _window->ScreenSize();
    RenderFrame(world, screen);
    // Read before the swap: afterwards the back buffer's content is undefined. A shown panel is
    // in the picture, as it is on the screen.
    if (!_options.ScreenshotPath.empty() && !_screenshotWritten && _options.ScreenshotFrame > 0 &&
        eng::Time::FrameCount() + 1 == static_cast<std::uint64_t>(_options.ScreenshotFrame)) {
        WriteScreenshot(screen, eng::Time::FrameCount() + 1);
    }
    _window->Present();
    // The splash counts as finished once a first picture is on the screen; the `IsSplashFinished`
    // hook reports this flag.
    if (++_framesPresented == 1) {
        _splashFinished = true;
        eng::Log::Info("Start-up splash finished");
    }
    CountFrame();
}

void WindowedRun::RenderFrame(eng::World& world, eng::IVec2 screen)
{
    _renderer->Render(world, screen, BuildUi(world, screen));
    // Drawn last so that the panel lies over the game and its interface.
    if (_panel) {
        _panel->Render(screen);
    }
}

const eng::UiDrawList* WindowedRun::BuildUi(eng::World& world, eng::IVec2 screen)
{
    eng::BuildUiDrawList(world, screen.x, screen.y, *_ui);
    // The list is refilled for each render and stays owned by `_ui`; the caller just borrows the
    // pointer.
    return _ui.get();
}

bool WindowedRun::WriteScreenshot(eng::IVec2 screen, std::uint64_t frame)
{
    std::vector<std::uint8_t> rgba;
    if (!_renderer->ReadPixels(screen, rgba)) {
        eng::Log::Error("Cannot read the frame back for the screenshot '{}'", _options.ScreenshotPath);
        // Either failure sets this flag, which keeps `Finish` from trying a second time.
        _screenshotFailed = true;
        return false;
    }
    if (!eng::WritePng(_options.ScreenshotPath, screen, rgba)) {
        eng::Log::Error("Cannot write the screenshot '{}'", _options.ScreenshotPath);
        _screenshotFailed = true;
        return false;
    }
    _screenshotWritten = true;
    eng::Log::Info("Screenshot of frame {} written to '{}'", frame, _options.ScreenshotPath);
    return true;
}

void WindowedRun::CountFrame()
{
    if (!_options.Stats) {
        return;
    }
    ++_framesThisSecond;
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - _secondStarted).count();
    // Divides by the time that really passed, which is usually a little over a second: 63 frames
    // in 1.05 s print as 60.0.
    if (seconds >= 1.0) {
        PrintLine(stdout,
                  fmt::format("sightrun: {:.1f} frames per second", static_cast<double>(_framesThisSecond) / seconds));
        _framesThisSecond = 0;
        _secondStarted = now;
    }
}

} // namespace sightrun::app
