// The cost of one frame of the character shop open on its first coin page, with the page's nine
// live models, the current character's preview and the list scrolled a little every frame, in a
// 540 x 960 window, against the 16.7 ms a frame may take at 60 frames per second. A frame is the
// world's step (update) and the building and submitting of its drawing (render); the median of
// this thread's CPU time over the timed frames is reported:
//   RATIO shop_frame frame/budget <median frame time / 16.7 ms>
// Without a display (no window can be opened) the benchmark says so and is skipped.

#include "bench/WindowedWorld.h"
#include "engine/ui/ScrollList.h"
#include "ui/UIManager.h"
#include "ui/shop/CharacterShopPanel.h"
#include "ui/shop/ShopScreen.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

/// Frames stepped before the shop opens (the lobby settles), and after (the pools are filled).
constexpr int LobbyFrames = 60;
constexpr int WarmUpFrames = 30;
constexpr int TimedFrames = 300;
/// How far the list sways either side of the first page, in canvas units: the page stays on
/// screen and its models stay live.
constexpr float SwayUnits = 60.0f;

} // namespace

int main()
{
    using namespace sightrun::bench;
    int status = 0;
    std::unique_ptr<WindowedWorld> run = WindowedWorld::Open("shop_frame", status);
    if (!run) {
        return status;
    }
    eng::HeadlessPlatform& platform = run->Platform();
    for (int frame = 0; frame < LobbyFrames; ++frame) {
        run->World().Step(platform.NextFrameSeconds());
    }
    auto* shop =
        dynamic_cast<sightrun::ShopScreen*>(sightrun::UIManager::ShowScreen(sightrun::EScreenType::ShopScreen));
    eng::ScrollList* list = shop != nullptr && shop->Panel() != nullptr ? shop->Panel()->Scroller() : nullptr;
    if (list == nullptr) {
        std::fprintf(stderr, "bench_shop: the shop or its list did not open\n");
        return 1;
    }
    std::vector<double> frames;
    frames.reserve(TimedFrames);
    for (int frame = 0; frame < WarmUpFrames + TimedFrames; ++frame) {
        const double begin = ThreadMilliseconds();
        list->SetScrollPosition(SwayUnits * std::sin(static_cast<float>(frame) * 0.2f) + SwayUnits);
        run->World().Step(platform.NextFrameSeconds());
        run->Draw();
        const double end = ThreadMilliseconds();
        run->Present();
        if (frame >= WarmUpFrames) {
            frames.push_back(end - begin);
        }
    }
    const FrameFigures figures = Summarize(frames);
    const eng::IVec2 screen = run->Screen();
    std::printf("shop_frame: shop on its first page at %dx%d, %zu frames timed: median %.3f ms, "
                "95th percentile %.3f ms (budget %.1f ms)\n",
                screen.x, screen.y, frames.size(), figures.Median, figures.P95, BudgetMilliseconds);
    std::printf("RATIO shop_frame frame/budget %.3f\n", figures.Median / BudgetMilliseconds);
    return 0;
}
