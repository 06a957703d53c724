#pragma once
// The windowed side of a run: opens the window, its renderer and the audio device, draws and
// presents every frame of the world at its Render phase, writes the screenshot, prints the frame
// rate when asked and reports the start-up splash finished once the first frame is on the screen.
// It also keeps the tester's debug panel (F1), drawn over the game and into screenshots while shown.

#include "app/WindowedPlatform.h"
#include "engine/core/Subscription.h"
#include "engine/math/Math.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace eng {
class DebugPanel;
class HeadlessPlatform;
class SimulatedAdNetwork;
struct OptionsTab;
class Renderer;
class SdlPlatform;
class World;
struct UiDrawList;
} // namespace eng

namespace sightrun::app {

struct WindowOptions {
    eng::IVec2 Size{540, 960};    ///< window size in screen points
    int Samples = 4;              ///< multisampling's samples per pixel; 1: none
    std::string ScreenshotPath;   ///< where to write the screenshot (PNG); empty: none
    int ScreenshotFrame = 0;      ///< the frame (counted from 1) the screenshot shows; 0: the last
    bool Stats = false;           ///< print the frame rate once a second
    std::string Title;            ///< the window's caption
    std::string ApplicationId;    ///< what the platform reports as the application's identifier
    bool DebugPanelShown = false; ///< show the debug panel from the first frame (F1 still hides it)
    bool SteadyFrames = false;    ///< a fixed game time per frame, frames unpaced (see `WindowedPlatform`)
};

class WindowedRun {
public:
    /// Opens the window and the renderer, with `scripted` feeding scripted and bot input; null
    /// after logging why (no display, no OpenGL 3.3), so that the caller runs headless instead.
    /// With the window open, the game's sounds go to the audio device until the run is destroyed
    /// (without a device, one warning, and they stay with the silent recorder).
    static std::unique_ptr<WindowedRun> Open(eng::HeadlessPlatform& scripted, const WindowOptions& options);
    ~WindowedRun();
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

    /// The platform the world runs on (the window, with scripted input mixed in).
    eng::Platform& GetPlatform() { return *_platform; }

    /// Gives the debug panel the game's options and the ad network's debugging window; nothing
    /// when the panel could not start.
    void AddDebugOptions(eng::OptionsTab options, const std::shared_ptr<eng::SimulatedAdNetwork>& network);

    /// Draws and presents `world` at the end of each of its frames (its Render phase) until
    /// `Finish`; also serves the interface's screen size and splash status, and runs the panel's
    /// pressed buttons at the frame's pointer phase.
    void Attach(eng::World& world);
    /// Stops drawing. Writes the screenshot of the last frame when the run ended before the asked
    /// frame; false when a screenshot was asked and could not be written (logged).
    bool Finish(eng::World& world);

    /// Frames presented so far.
    std::uint64_t FramesPresented() const { return _framesPresented; }

private:
    WindowedRun(std::unique_ptr<eng::SdlPlatform> window, eng::HeadlessPlatform& scripted, WindowOptions options);

    void DrawFrame(eng::World& world);
    /// The interface's draw list of this frame.
    const eng::UiDrawList* BuildUi(eng::World& world, eng::IVec2 screen);
    /// The world, its interface and (while shown) the debug panel into the back buffer.
    void RenderFrame(eng::World& world, eng::IVec2 screen);
    bool WriteScreenshot(eng::IVec2 screen, std::uint64_t frame);
    void CountFrame();

    std::unique_ptr<eng::SdlPlatform> _window;
    std::unique_ptr<WindowedPlatform> _platform;
    std::unique_ptr<eng::Renderer> _renderer;
    std::unique_ptr<eng::DebugPanel> _panel; ///< null when it could not start
    std::unique_ptr<eng::UiDrawList> _ui;
    WindowOptions _options;
    /// The world's Render phase, from `Attach` until `Finish` ends it (this is no component of
    /// the world, so nothing else would).
    eng::Subscription _renderSubscription;
    /// The world's Pointer phase, where the panel's pressed buttons act; ends with `_renderSubscription`.
    eng::Subscription _pressSubscription;
    bool _screenshotWritten = false;
    bool _screenshotFailed = false;
    bool _splashFinished = false;
    bool _hooksSet = false;
    bool _audioOpened = false;
    std::uint64_t _framesPresented = 0;
    std::uint64_t _framesThisSecond = 0;
    std::chrono::steady_clock::time_point _secondStarted;
};

} // namespace sightrun::app
