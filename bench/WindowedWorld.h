#pragma once
// What the frame benchmarks that draw share: a 540 x 960 window without vsync (the display's
// refresh would be measured instead of our work) with a renderer, and the game's world on scripted
// input with its main scene loaded. Also the clock they time with and the figures they report.

#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiDrawList.h"

#include <functional>
#include <memory>
#include <vector>

namespace sightrun::bench {

constexpr double BudgetMilliseconds = 1000.0 / 60.0;

class WindowedWorld {
public:
    /// The window and the world, or null: with `status` 0 after printing "<name>: skipped" when no
    /// window can be opened (no display), with `status` 1 after printing why when the renderer or
    /// the main scene fails. `beforeScene` runs after the game's start-up, before the main scene is
    /// built.
    static std::unique_ptr<WindowedWorld> Open(const char* name, int& status,
                                               const std::function<void()>& beforeScene = {});
    /// The world goes first, then the renderer's GL objects, then the window's context.
    ~WindowedWorld();
    WindowedWorld(const WindowedWorld&) = delete;
    WindowedWorld& operator=(const WindowedWorld&) = delete;

    eng::World& World() { return *_world; }
    eng::HeadlessPlatform& Platform() { return _platform; }
    eng::IVec2 Screen() const { return _screen; }
    const eng::Renderer& Renderer() const { return *_renderer; }

    /// Builds the interface's draw list and draws the world and the interface: the drawing part of
    /// a frame.
    void Draw();
    /// Shows what `Draw` drew.
    void Present() { _window->Present(); }

private:
    WindowedWorld() = default;

    std::unique_ptr<eng::SdlPlatform> _window;
    std::unique_ptr<eng::Renderer> _renderer;
    eng::HeadlessPlatform _platform;
    eng::IVec2 _screen{0};
    std::unique_ptr<eng::World> _world;
    eng::UiDrawList _ui;
};

/// This thread's CPU time: the driver's own worker threads (a software rasteriser) are not ours.
double ThreadMilliseconds();

struct FrameFigures {
    double Median = 0.0;
    double P95 = 0.0;
};

/// The median and 95th percentile of `frames` (sorted in place; at least one).
FrameFigures Summarize(std::vector<double>& frames);

} // namespace sightrun::bench
