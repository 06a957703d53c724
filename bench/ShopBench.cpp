// The cost of one frame of the character shop open on its first coin page, with the page's nine
// live models, the current character's preview and the list scrolled a little every frame, in a
// 540 x 960 window, against the 16.7 ms a frame may take at 60 frames per second. A frame is the
// world's step (update) and the building and submitting of its drawing (render); the median of
// this thread's CPU time over the timed frames is reported:
//   RATIO shop_frame frame/budget <median frame time / 16.7 ms>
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
#include "engine/ui/ScrollList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRender.h"
#include "game/GameValues.h"
#include "game/Startup.h"
#include "ui/UIHooks.h"
#include "ui/UIManager.h"
#include "ui/shop/CharacterShopPanel.h"
#include "ui/shop/ShopScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double BudgetMilliseconds = 1000.0 / 60.0;
/// Frames stepped before the shop opens (the lobby settles), and after (the pools are filled).
constexpr int LobbyFrames = 60;
constexpr int WarmUpFrames = 30;
constexpr int TimedFrames = 300;
/// How far the list sways either side of the first page, in canvas units: the page stays on
/// screen and its models stay live.
constexpr float SwayUnits = 60.0f;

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
    settings.Vsync = false;
    std::string error;
    std::unique_ptr<eng::SdlPlatform> window = eng::SdlPlatform::Create(settings, error);
    if (!window) {
        std::printf("shop_frame: skipped, no window could be opened (%s)\n", error.c_str());
        return 0;
    }
    auto renderer = std::make_unique<eng::Renderer>();
    if (!renderer->Init(error)) {
        std::fprintf(stderr, "bench_shop: cannot start the renderer: %s\n", error.c_str());
        return 1;
    }

    eng::Content::SetRoot(SIGHTRUN_BUILT_CONTENT_DIR);
    sightrun::app::ApplyGameIdentity();
    eng::Random::Seed(1);
    eng::HeadlessPlatform platform;
    const eng::IVec2 screen = window->ScreenSize();
    platform.SetScreenSize(screen);
    sightrun::UIHooks::ScreenSize = [screen] { return sightrun::ScreenPixels{screen.x, screen.y}; };
    int status = 0;
    {
        eng::World world(&platform);
        sightrun::Startup::Run(world);
        if (!eng::SceneLoader::Build(world.CreateScene("Game"), "Game")) {
            std::fprintf(stderr, "bench_shop: cannot load the main scene from %s\n", SIGHTRUN_BUILT_CONTENT_DIR);
            status = 1;
        }
        for (int frame = 0; status == 0 && frame < LobbyFrames; ++frame) {
            world.Step(platform.NextFrameSeconds());
        }
        auto* shop = status == 0 ? dynamic_cast<sightrun::ShopScreen*>(
                                       sightrun::UIManager::ShowScreen(sightrun::EScreenType::ShopScreen))
                                 : nullptr;
        eng::ScrollList* list = shop != nullptr && shop->Panel() != nullptr ? shop->Panel()->Scroller() : nullptr;
        if (status == 0 && list == nullptr) {
            std::fprintf(stderr, "bench_shop: the shop or its list did not open\n");
            status = 1;
        }
        if (status == 0) {
            eng::UiDrawList ui;
            std::vector<double> frames;
            frames.reserve(TimedFrames);
            for (int frame = 0; frame < WarmUpFrames + TimedFrames; ++frame) {
                const double begin = ThreadMilliseconds();
                list->SetScrollPosition(SwayUnits * std::sin(static_cast<float>(frame) * 0.2f) + SwayUnits);
                world.Step(platform.NextFrameSeconds());
                eng::BuildUiDrawList(world, screen.x, screen.y, ui);
                renderer->Render(world, screen, &ui);
                const double end = ThreadMilliseconds();
                window->Present();
                if (frame >= WarmUpFrames) {
                    frames.push_back(end - begin);
                }
            }
            std::sort(frames.begin(), frames.end());
            const double median = frames[frames.size() / 2];
            const double p95 = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
            std::printf("shop_frame: shop on its first page at %dx%d, %zu frames timed: median %.3f ms, "
                        "95th percentile %.3f ms (budget %.1f ms)\n",
                        screen.x, screen.y, frames.size(), median, p95, BudgetMilliseconds);
            std::printf("RATIO shop_frame frame/budget %.3f\n", median / BudgetMilliseconds);
        }
    }
    sightrun::UIHooks::Reset();
    renderer.reset();
    window.reset();
    return status;
}
