// The sightrun executable: reads the command line, tells the engine who the game is and where its
// content lives, seeds the random numbers and plays one run.

#include "app/ContentFolder.h"
#include "app/GameIdentity.h"
#include "app/GameRun.h"
#include "app/LevelChecker.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Content.h"
#include "engine/math/Math.h"
#include "engine/platform/QuitSignals.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace {

/// Accepts a whole number from 1 to the largest int, refusing anything else in plain words (the
/// stock check names a bound of hundreds of digits).
const CLI::Validator PositiveInt(
    [](std::string& text) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value <= 0) {
            return "must be a positive number, not '" + text + "'";
        }
        return std::string();
    },
    "POSITIVE");

/// Reads "WxH" (two positive whole numbers, at most 16384 each) into `size`; false for anything else.
bool ParseWindowSize(const std::string& text, eng::IVec2& size)
{
    constexpr int Largest = 16384;
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos) {
        return false;
    }
    const auto read = [&](std::size_t begin, std::size_t end, int& value) {
        const auto [stop, error] = std::from_chars(text.data() + begin, text.data() + end, value);
        return error == std::errc() && stop == text.data() + end && value > 0 && value <= Largest;
    };
    return read(0, cross, size.x) && read(cross + 1, text.size(), size.y);
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Sightrun: hold to run, let go to stop, reach the landmark."};
    sightrun::app::RunOptions options;
    std::string contentDir;
    std::optional<std::uint32_t> seed;
    bool checkLevels = false;
    std::string reportDir = ".";
    app.add_flag("--headless", options.Headless, "Run without a window");
    app.add_option("--frames", options.Frames, "Number of frames to run")->check(PositiveInt);
    app.add_option("--trace", options.TracePath, "Write every hub signal as one JSON line to FILE");
    app.add_option("--data-dir", options.DataDir,
                   "Keep the preference store and logs in DIR (default: the user's data directory)");
    app.add_option("--content", contentDir,
                   "Load scenes, templates and assets from DIR (default: the content beside the program)");
    app.add_option("--seed", seed, "Seed the random generator with N (default: from the clock)");
    app.add_option("--script", options.ScriptPath,
                   "Play the timed actions of the JSON list in FILE (press, move, release, focus, pause, rotate, "
                   "show-screen, tap, autoplay, quit)");
    app.add_flag("--autoplay", options.BotPlays, "Let a bot play: it holds, lets go, restarts and goes on");
    app.add_option("--remote-config", options.RemoteConfigPath,
                   "Read the remote configuration from FILE (default: remote-config.json in the data directory)");
    app.add_option("--analytics-url", options.AnalyticsUrl,
                   "Deliver the analytics events to the OpenTelemetry collector at URL (OTLP/HTTP JSON, URL/v1/logs; "
                   "default: the setting Analytics_Endpoint, and none when it is empty)");
    app.add_option("--screenshot", options.ScreenshotPath,
                   "Write the frame after --frames N (else the last frame) to FILE as a PNG (windowed runs)");
    app.add_flag("--stats", options.Stats, "Print the frames per second once a second (windowed runs)");
    app.add_flag("--debug-panel", options.DebugPanel,
                 "Show the tester's debug panel from the start (windowed runs; F1 shows and hides it)");
    app.add_option("--samples", options.Samples,
                   "Smooth edges with N samples per pixel (windowed runs; default 4, 1 turns multisampling off, "
                   "which slow or software graphics draw much faster)")
        ->check(CLI::Range(1, 16));
    app.add_flag("--steady-frames", options.SteadyFrames,
                 "Advance the game 1/60 s per frame however long a frame takes, drawing frames as fast as the "
                 "machine can (windowed runs: a script plays the same on a loaded machine; headless runs always do)");
    app.add_flag("--check-levels", checkLevels,
                 "Play every level of the list headless under searched schedules, report whether each can be passed "
                 "and how tight its obstacles are in levels-report.json, and exit with 1 when one cannot");
    app.add_option("--report-dir", reportDir, "Write levels-report.json into DIR (default: the current folder)");
    app.add_option_function<std::string>(
           "--window-size",
           [&options](const std::string& text) {
               if (!ParseWindowSize(text, options.WindowSize)) {
                   throw CLI::ValidationError("--window-size",
                                              "must be WIDTHxHEIGHT in pixels, such as 960x540, not '" + text + "'");
               }
           },
           "Open the window WIDTHxHEIGHT screen points large, such as 960x540 (default 540x960)")
        ->type_name("WxH");
    try {
        app.parse(argc, argv);
        // An empty text would otherwise mean "the default", and the run would use the home directory.
        if (app.count("--data-dir") > 0 && options.DataDir.empty()) {
            throw CLI::ValidationError("--data-dir", "must name a directory, not be empty");
        }
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    options.FramesGiven = app.count("--frames") > 0;

    sightrun::app::ApplyGameIdentity();
    if (!contentDir.empty()) {
        eng::Content::SetRoot(contentDir);
    } else {
        std::error_code ec;
        const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
        eng::Content::SetRoot(sightrun::app::FindContentFolder(ec ? std::filesystem::path(argv[0]) : executable,
                                                               SIGHTRUN_BUILT_CONTENT_DIR));
    }
    eng::Log::Info("Using the content folder '{}'", eng::Content::Root().string());
    if (checkLevels) {
        // The obstacles' random phases decide what can be passed: the check draws them from a
        // fixed seed unless given one, so that two checks of the same content agree.
        return sightrun::app::CheckLevels({reportDir, seed.value_or(1)});
    }
    eng::Random::Seed(seed.value_or(eng::Random::SeedFromClock()));

    // Before anything is opened, so that an early Ctrl-C still ends the run the ordinary way.
    eng::QuitSignals::Install();

    // In a window unless --headless is given or no window can be opened.
    return sightrun::app::RunGame(options);
}
