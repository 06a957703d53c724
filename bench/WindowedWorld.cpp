/*
 * Brings up a real window and renderer beside a game world that runs on a headless platform, so
 * benchmarks can step the world with scripted input and still draw it. `Open` builds everything in
 * dependency order and hands over a complete object or null. A caller then steps the world, calls
 * `Draw` and presents, timing with `ThreadMilliseconds` and reducing the samples with `Summarize`.
 */
#include "bench/WindowedWorld.h"

#include "app/GameIdentity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/data/Content.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/UiRender.h"
#include "game/Startup.h"
#include "ui/UIHooks.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

namespace sightrun::bench {

std::unique_ptr<WindowedWorld> WindowedWorld::Open(const char* name, int& status,
                                                   const std::function<void()>& beforeScene)
{
    eng::Log::SetConsoleEnabled(false);
    eng::SdlWindowSettings settings;
    settings.Size = {540, 960};
    settings.Vsync = false;
    std::string error;
    // The constructor is private, out of reach of `std::make_unique`. From here each early return
    // destroys the partly built object through its destructor.
    std::unique_ptr<WindowedWorld> run(new WindowedWorld());
    run->_window = eng::SdlPlatform::Create(settings, error);
    if (!run->_window) {
        std::printf("%s: skipped, no window could be opened (%s)\n", name, error.c_str());
        status = 0;
        return nullptr;
    }
    run->_renderer = std::make_unique<eng::Renderer>();
    if (!run->_renderer->Init(error)) {
        std::fprintf(stderr, "%s: cannot start the renderer: %s\n", name, error.c_str());
        status = 1;
        return nullptr;
    }

    eng::Content::SetRoot(SIGHTRUN_BUILT_CONTENT_DIR);
    app::ApplyGameIdentity();
    eng::Random::Seed(1);
    // The world gets scripted input and fixed steps; the window only shows what it draws.
    const eng::IVec2 screen = run->_window->ScreenSize();
    run->_screen = screen;
    run->_platform.SetScreenSize(screen);
    // Captures the size by value, so the hook holds no pointer into this object.
    UIHooks::ScreenSize = [screen] { return ScreenPixels{screen.x, screen.y}; };
    // The world is given the address of a member, which stays put because the object lives on the
    // heap and cannot be copied.
    run->_world = std::make_unique<eng::World>(&run->_platform);
    Startup::Run(*run->_world);
    if (beforeScene) {
        beforeScene();
    }
    if (!eng::SceneLoader::Build(run->_world->CreateScene("Game"), "Game")) {
        std::fprintf(stderr, "%s: cannot load the main scene from %s\n", name, SIGHTRUN_BUILT_CONTENT_DIR);
        status = 1;
        return nullptr;
    }
    status = 0;
    return run;
}

WindowedWorld::~WindowedWorld()
{
    // Also runs after a failed `Open`, when some of these pointers are still null; resetting those
    // does nothing.
    _world.reset();
    UIHooks::Reset();
    _renderer.reset();
    _window.reset();
}

void WindowedWorld::Draw()
{
    eng::BuildUiDrawList(*_world, _screen.x, _screen.y, _ui);
    _renderer->Render(*_world, _screen, &_ui);
}

double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

FrameFigures Summarize(std::vector<double>& frames)
{
    std::sort(frames.begin(), frames.end());
    // With 300 frames these are the sorted entries 150 and 285; an even count takes the upper of
    // the two middle values, without averaging.
    return {frames[frames.size() / 2], frames[std::min(frames.size() - 1, frames.size() * 95 / 100)]};
}

} // namespace sightrun::bench
