// A long headless session: the bot plays 100 levels in one world (the level list, then levels drawn
// from it, as playing on does). Two figures come out of it:
//   RATIO soak_rss rss100/rss10     resident memory after level 100 / after level 10 (aim: 1.05 at most)
//   RATIO level_load load/budget    the slowest level load / the 16.7 ms frame (aim: 0.5 at most)
// A level the bot has not completed in three attempts (or a minute of play) is skipped the way the debug panel
// launches a level (the next level number, then `Hub::LoadNextLevel`): the bot does not yet finish
// every drawn level, and the soak is about what a long session leaves behind, not about the bot.
// Skipped levels count among the 100 and are reported. A level load is timed from `Hub::LoadNextLevel` to the end of
// the first frame of the new level (the frame after its scene has loaded), so it holds the scene's building and that
// first frame.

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

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double BudgetMilliseconds = 1000.0 / 60.0;
constexpr int DefaultLevels = 100;
constexpr int EarlySample = 10;
/// Frames of 1/60 s after which the session is given up (an hour of play), and after which a
/// level is skipped (a minute), as it is after the bot's third failed attempt.
constexpr long MaxFrames = 60L * 3600L;
constexpr long LevelFrames = 60L * 60L;
constexpr int MostAttempts = 3;

/// The process's resident memory in bytes.
long ResidentBytes()
{
    long size = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

} // namespace

int main(int argc, char** argv)
{
    // A shorter session for a quick look: `bench_soak 20` (at least the early sample).
    const int levels = argc > 1 ? std::max(std::atoi(argv[1]), EarlySample + 1) : DefaultLevels;
    eng::Log::SetConsoleEnabled(false);
    eng::Content::SetRoot(SIGHTRUN_BUILT_CONTENT_DIR);
    sightrun::app::ApplyGameIdentity();
    eng::Random::Seed(6);

    eng::HeadlessPlatform platform;
    eng::World world(&platform);
    sightrun::Startup::Run(world);
    if (!eng::SceneLoader::Build(world.CreateScene("Game"), "Game")) {
        std::fprintf(stderr, "bench_soak: cannot load the main scene from %s\n", SIGHTRUN_BUILT_CONTENT_DIR);
        return 1;
    }
    sightrun::app::Autoplay bot(platform);

    int completed = 0;
    int skipped = 0;
    long levelSince = 0;
    int reported = 0;
    long rssEarly = 0;
    long rssLate = 0;
    // A load runs from the signal to the end of the frame after the one its scene loaded in.
    Clock::time_point loadBegin;
    Clock::duration loadSpent{};
    bool loading = false;
    bool loaded = false;
    std::vector<double> loads;
    eng::Subscription completion = sightrun::Hub::LevelComplete.Subscribe([&] { ++completed; });
    eng::Subscription next = sightrun::Hub::LoadNextLevel.Subscribe([&] {
        loadBegin = Clock::now();
        loadSpent = {};
        loading = true;
        loaded = false;
    });
    eng::Subscription arrival = sightrun::Hub::LevelLoaded.Subscribe([&](int) { loaded = loading; });

    long frame = 0;
    const auto played = [&] { return completed + skipped; };
    for (; frame < MaxFrames && played() < levels; ++frame) {
        if (loaded) {
            levelSince = frame;
        }
        const auto attempts = bot.AttemptsByLevel().find(sightrun::GameValues::CurrentLevel());
        const bool beaten = attempts != bot.AttemptsByLevel().end() && attempts->second > MostAttempts;
        if ((frame - levelSince > LevelFrames || beaten) && !loading) {
            ++skipped;
            levelSince = frame;
            sightrun::GameValues::SetCurrentLevel(sightrun::GameValues::CurrentLevel() + 1);
            sightrun::Hub::LoadNextLevel.Fire();
        }
        const bool firstFrameOfLevel = loaded;
        bot.BeforeFrame(world);
        const bool loadingBefore = loading;
        const Clock::time_point stepBegin = Clock::now();
        world.Step(platform.NextFrameSeconds());
        const Clock::time_point stepEnd = Clock::now();
        // Only the game's frames count, not the bot's looking between them.
        if (loading) {
            loadSpent += stepEnd - (loadingBefore ? stepBegin : loadBegin);
        }
        if (firstFrameOfLevel && loading) {
            loads.push_back(std::chrono::duration<double, std::milli>(loadSpent).count());
            loadSpent = {};
            loading = loaded = false;
        }
        if (played() % 10 == 0 && played() > reported) {
            reported = played();
            // The resident memory on the way shows whether it levels off once every level has been seen.
            std::fprintf(stderr, "bench_soak: %d levels played (%d skipped) by frame %ld, resident memory %.1f MB\n",
                         played(), skipped, frame, static_cast<double>(ResidentBytes()) / 1e6);
        }
        if (played() == EarlySample && rssEarly == 0) {
            rssEarly = ResidentBytes();
        }
    }
    rssLate = ResidentBytes();
    completion.Dispose();
    next.Dispose();
    arrival.Dispose();
    if (played() < levels || rssEarly == 0 || loads.empty()) {
        std::fprintf(stderr, "bench_soak: only %d of %d levels played (%d skipped) in %ld frames\n", played(), levels,
                     skipped, frame);
        return 1;
    }
    std::vector<double> sorted = loads;
    std::sort(sorted.begin(), sorted.end());
    const double slowest = sorted.back();
    std::printf("soak: %d levels in %ld frames (%d completed by the bot, %d skipped); resident memory %.1f MB "
                "after level %d, %.1f MB after level %d\n",
                played(), frame, completed, skipped, static_cast<double>(rssEarly) / 1e6, EarlySample,
                static_cast<double>(rssLate) / 1e6, levels);
    std::printf("level_load: %zu loads: median %.3f ms, slowest %.3f ms (budget %.1f ms)\n", sorted.size(),
                sorted[sorted.size() / 2], slowest, BudgetMilliseconds);
    std::printf("RATIO soak_rss rss100/rss10 %.3f\n", static_cast<double>(rssLate) / static_cast<double>(rssEarly));
    std::printf("RATIO level_load load/budget %.3f\n", slowest / BudgetMilliseconds);
    return 0;
}
