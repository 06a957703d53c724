// The cost of drawing one frame of level 1 in a 540 x 960 window, against the 16.7 ms a frame may
// take at 60 frames per second: the interface's draw list is built and the world and the interface
// are handed to the renderer. The world is stepped between frames (untimed) while the runner runs;
// the median of this thread's CPU time over the timed frames is reported, and the frames per second
// of the whole draw-and-present loop:
//   RATIO render_frame frame/budget <median frame time / 16.7 ms>
// Without a display (no window can be opened) the benchmark says so and is skipped.

#include "bench/WindowedWorld.h"
#include "game/GameValues.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

/// Frames stepped before timing starts: the lobby settles and the run gets under way.
constexpr int WarmUpFrames = 90;
constexpr int TimedFrames = 300;

} // namespace

int main()
{
    using namespace sightrun::bench;
    int status = 0;
    std::unique_ptr<WindowedWorld> run =
        WindowedWorld::Open("render_frame", status, [] { sightrun::GameValues::SetCurrentLevel(0); });
    if (!run) {
        return status;
    }
    eng::HeadlessPlatform& platform = run->Platform();
    const eng::IVec2 screen = run->Screen();
    std::vector<double> frames;
    frames.reserve(TimedFrames);
    double wallSeconds = 0.0;
    for (int frame = 0; frame < WarmUpFrames + TimedFrames; ++frame) {
        // A held finger starts the run and keeps the runner going.
        if (frame == WarmUpFrames / 2) {
            platform.PressTouch(eng::Vec2(platform.ScreenSize()) * 0.5f);
        }
        run->World().Step(platform.NextFrameSeconds());
        const auto wallBegin = std::chrono::steady_clock::now();
        const double begin = ThreadMilliseconds();
        run->Draw();
        const double end = ThreadMilliseconds();
        run->Present();
        if (frame >= WarmUpFrames) {
            frames.push_back(end - begin);
            wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBegin).count();
        }
    }
    const double fps = static_cast<double>(frames.size()) / wallSeconds;
    const FrameFigures figures = Summarize(frames);
    std::printf("render_frame: level 1 at %dx%d, %zu frames timed: median %.3f ms, 95th percentile %.3f ms "
                "(budget %.1f ms); %.1f frames per second drawn and presented\n",
                screen.x, screen.y, frames.size(), figures.Median, figures.P95, BudgetMilliseconds, fps);
    std::printf("RATIO render_frame frame/budget %.3f\n", figures.Median / BudgetMilliseconds);
    return 0;
}
