// The cost of drawing one frame of level 1 in a 540 x 960 window, against the 16.7 ms a frame may
// take at 60 frames per second: the interface's draw list is built and the world and the interface
// are handed to the renderer. The world is stepped between frames (untimed) while the runner runs;
// the median of this thread's CPU time over the timed frames is reported, and the frames per second
// of the whole draw-and-present loop:
//   RATIO render_frame frame/budget <median frame time / 16.7 ms>
// Without a display (no window can be opened) the benchmark says so and is skipped.

#include "app/GameIdentity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRender.h"
#include "game/GameValues.h"
#include "game/Startup.h"
#include "ui/UIHooks.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double BudgetMilliseconds = 1000.0 / 60.0;
/// Frames stepped before timing starts: the lobby settles and the run gets under way.
constexpr int WarmUpFrames = 90;
constexpr int TimedFrames = 300;

/// This thread's CPU time: the driver's own worker threads (a software rasteriser) are not ours.
double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

} // namespace

int main()
{
    eng::Log::SetConsoleEnabled(false);
    eng::SdlWindowSettings settings;
    settings.Size = {540, 960};
    settings.Vsync = false; // the display's refresh would be measured instead of our work
    std::string error;
    std::unique_ptr<eng::SdlPlatform> window = eng::SdlPlatform::Create(settings, error);
    if (!window) {
        std::printf("render_frame: skipped, no window could be opened (%s)\n", error.c_str());
        return 0;
    }
    auto renderer = std::make_unique<eng::Renderer>();
    if (!renderer->Init(error)) {
        std::fprintf(stderr, "bench_render: cannot start the renderer: %s\n", error.c_str());
        return 1;
    }

    eng::Content::SetRoot(SIGHTRUN_BUILT_CONTENT_DIR);
    sightrun::app::ApplyGameIdentity();
    eng::Random::Seed(1);
    // The world gets scripted input and fixed steps; the window only shows what it draws.
    eng::HeadlessPlatform platform;
    const eng::IVec2 screen = window->ScreenSize();
    platform.SetScreenSize(screen);
    sightrun::UIHooks::ScreenSize = [screen] { return sightrun::ScreenPixels{screen.x, screen.y}; };
    int status = 0;
    {
        eng::World world(&platform);
        sightrun::Startup::Run(world);
        sightrun::GameValues::SetCurrentLevel(0);
        if (!eng::SceneLoader::Build(world.CreateScene("Game"), "Game")) {
            std::fprintf(stderr, "bench_render: cannot load the main scene from %s\n", SIGHTRUN_BUILT_CONTENT_DIR);
            status = 1;
        } else {
            eng::UiDrawList ui;
            std::vector<double> frames;
            frames.reserve(TimedFrames);
            double wallSeconds = 0.0;
            for (int frame = 0; frame < WarmUpFrames + TimedFrames; ++frame) {
                // A held finger starts the run and keeps the runner going.
                if (frame == WarmUpFrames / 2) {
                    platform.PressTouch(eng::Vec2(platform.ScreenSize()) * 0.5f);
                }
                world.Step(platform.NextFrameSeconds());
                const auto wallBegin = std::chrono::steady_clock::now();
                const double begin = ThreadMilliseconds();
                eng::BuildUiDrawList(world, screen.x, screen.y, ui);
                renderer->Render(world, screen, &ui);
                const double end = ThreadMilliseconds();
                window->Present();
                if (frame >= WarmUpFrames) {
                    frames.push_back(end - begin);
                    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBegin).count();
                }
            }
            std::sort(frames.begin(), frames.end());
            const double median = frames[frames.size() / 2];
            const double p95 = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
            const double fps = static_cast<double>(frames.size()) / wallSeconds;
            std::printf("render_frame: level 1 at %dx%d, %zu frames timed: median %.3f ms, 95th percentile %.3f ms "
                        "(budget %.1f ms); %.1f frames per second drawn and presented\n",
                        screen.x, screen.y, frames.size(), median, p95, BudgetMilliseconds, fps);
            std::printf("RATIO render_frame frame/budget %.3f\n", median / BudgetMilliseconds);
        }
    }
    sightrun::UIHooks::Reset();
    // The renderer's GL objects go before the window's context does.
    renderer.reset();
    window.reset();
    return status;
}
