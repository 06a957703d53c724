// The cost of one whole headless frame while the bot plays level 7 (the last of the list), against
// the 16.7 ms a frame may take at 60 frames per second. Every frame of the level is timed, from
// the first press to the completion; the median is reported:
//   RATIO frame_cost frame/budget <median frame time / 16.7 ms>

#include "app/Autoplay.h"
#include "app/GameIdentity.h"
#include "core/Hub.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/GameValues.h"
#include "game/Startup.h"
#include "player/PlayerController.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr double BudgetMilliseconds = 1000.0 / 60.0;
/// Level 7, as the record counts levels from 0.
constexpr int LevelNumber = 6;
/// Frames of 1/60 s after which a level the bot has not finished is given up (five minutes).
constexpr int MaxFrames = 60 * 300;

} // namespace

int main()
{
    eng::Log::SetConsoleEnabled(false);
    eng::Content::SetRoot(SIGHTRUN_BUILT_CONTENT_DIR);
    sightrun::app::ApplyGameIdentity();
    eng::Random::Seed(1);

    eng::HeadlessPlatform platform;
    eng::World world(&platform);
    sightrun::Startup::Run(world);
    sightrun::GameValues::SetCurrentLevel(LevelNumber);
    if (!eng::SceneLoader::Build(world.CreateScene("Game"), "Game")) {
        std::fprintf(stderr, "bench_frame: cannot load the main scene from %s\n", SIGHTRUN_BUILT_CONTENT_DIR);
        return 1;
    }
    sightrun::app::Autoplay bot(platform);
    bool completed = false;
    eng::Subscription completion = sightrun::Hub::LevelComplete.Subscribe([&] { completed = true; });

    std::vector<double> frames;
    frames.reserve(MaxFrames);
    for (int frame = 0; frame < MaxFrames && !completed; ++frame) {
        const auto* player = sightrun::PlayerController::Instance.Get();
        const bool running = player != nullptr && player->CurrentState() != sightrun::PlayerController::State::Start &&
                             player->CurrentState() != sightrun::PlayerController::State::Undefined;
        const auto begin = std::chrono::steady_clock::now();
        bot.BeforeFrame(world);
        world.Step(platform.NextFrameSeconds());
        const auto end = std::chrono::steady_clock::now();
        if (running) {
            frames.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
        }
    }
    completion.Dispose();
    if (frames.empty()) {
        std::fprintf(stderr, "bench_frame: the bot never started level %d\n", LevelNumber + 1);
        return 1;
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const double slowest = sorted.back();
    const double p95 = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
    std::printf("frame_cost: level %d %s, %zu frames timed: median %.3f ms, 95th percentile %.3f ms, "
                "slowest %.3f ms (budget %.1f ms)\n",
                LevelNumber + 1, completed ? "completed" : "not completed", frames.size(), median, p95, slowest,
                BudgetMilliseconds);
    std::printf("RATIO frame_cost frame/budget %.3f\n", median / BudgetMilliseconds);
    return completed ? 0 : 1;
}
