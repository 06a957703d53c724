// The sightrun executable: reads the command line, sets up the platform and the world, and runs
// the frame loop.

#include "app/Autoplay.h"
#include "app/GameIdentity.h"
#include "app/LevelEventPrinter.h"
#include "app/TimedScript.h"
#include "app/WindowedRun.h"
#include "core/Hub.h"
#include "core/TraceRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/services/AdNetworkOverlay.h"
#include "engine/services/AdNetworkSimulated.h"
#include "engine/services/FileRemoteConfig.h"
#include "game/Startup.h"
#include "integration/AdsController.h"
#include "settings/SettingsRemoteAdapter.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

struct Options {
    bool headless = false;
    int frames = 180;
    std::string tracePath;
    std::string dataDir;
    std::string contentDir;
    std::string remoteConfigPath;
    std::string scriptPath;
    bool autoplay = false;
    std::optional<std::uint32_t> seed;
    bool framesGiven = false; ///< a windowed run without --frames goes on until the window closes
    std::string screenshotPath;
    bool stats = false;
};

/// The data directory (created when missing), or nothing after logging why.
std::optional<std::filesystem::path> PrepareDataDirectory(const Options& options)
{
    std::optional<std::filesystem::path> directory;
    if (!options.dataDir.empty()) {
        directory = options.dataDir;
    } else {
        directory = eng::DefaultDataDirectory(sightrun::app::GameIdentity::DataDirectoryName);
    }
    if (!directory) {
        eng::Log::Error("Cannot find the data directory (neither XDG_DATA_HOME nor HOME is set); pass --data-dir");
        return std::nullopt;
    }
    std::string error;
    if (!eng::CreateDataDirectory(*directory, error)) {
        eng::Log::Error("{}", error);
        return std::nullopt;
    }
    return directory;
}

/// The preference store in the data directory, or null after logging why.
std::unique_ptr<eng::PreferenceStore> OpenPreferences(const std::filesystem::path& directory)
{
    std::string error;
    std::unique_ptr<eng::PreferenceStore> store =
        eng::OpenSqlitePreferenceStore(directory / eng::PreferenceFileName, error);
    if (!store) {
        eng::Log::Error("{}", error);
    }
    return store;
}

/// Counts what a run fired, for the summary printed at the end.
class FireCounter final : public sightrun::SignalTracer {
public:
    explicit FireCounter(sightrun::SignalTracer* next) : _next(next) {}
    void Record(std::string_view signal, std::string_view payloadJson) override
    {
        ++Count;
        if (_next != nullptr) {
            _next->Record(signal, payloadJson);
        }
    }
    std::size_t Count = 0;

private:
    sightrun::SignalTracer* _next;
};

int RunGame(const Options& options)
{
    // The script comes from outside: a bad one ends the run before anything is opened.
    std::optional<sightrun::app::TimedScript> script;
    if (!options.scriptPath.empty()) {
        std::string error;
        script = sightrun::app::TimedScript::Load(options.scriptPath, error);
        if (!script) {
            eng::Log::Error("{}", error);
            return 1;
        }
        if (options.autoplay && script->UsesAutoplay()) {
            eng::Log::Error("The script '{}' hands the run to the bot, which --autoplay already plays",
                            options.scriptPath);
            return 1;
        }
    }
    const std::optional<std::filesystem::path> dataDirectory = PrepareDataDirectory(options);
    if (!dataDirectory) {
        return 1;
    }
    std::unique_ptr<eng::PreferenceStore> preferences = OpenPreferences(*dataDirectory);
    if (!preferences) {
        return 1;
    }
    // The remote configuration is fetched in the background from the start and outlives the world.
    eng::FileRemoteConfig remoteConfig(options.remoteConfigPath.empty()
                                           ? eng::FileRemoteConfig::DefaultPath(*dataDirectory)
                                           : std::filesystem::path(options.remoteConfigPath));
    remoteConfig.Start();

    eng::HeadlessPlatform platform;
    platform.SetApplicationId(std::string(sightrun::app::GameIdentity::ApplicationId));
    platform.SetPreferences(std::move(preferences));
    // A window unless asked otherwise; where none can be opened the run goes on headless. Scripted
    // and bot input still go through `platform`, whose touches the window's platform mixes in.
    std::unique_ptr<sightrun::app::WindowedRun> window;
    if (!options.headless) {
        sightrun::app::WindowOptions windowOptions;
        windowOptions.ScreenshotPath = options.screenshotPath;
        windowOptions.ScreenshotFrame = options.framesGiven ? options.frames : 0;
        windowOptions.Stats = options.stats;
        windowOptions.Title = sightrun::app::GameIdentity::Title;
        windowOptions.ApplicationId = sightrun::app::GameIdentity::ApplicationId;
        window = sightrun::app::WindowedRun::Open(platform, windowOptions);
    }
    if (!window && !options.screenshotPath.empty()) {
        eng::Log::Warning("No window, so no screenshot is written to '{}'", options.screenshotPath);
    }
    eng::Platform& activePlatform = window ? window->GetPlatform() : static_cast<eng::Platform&>(platform);
    eng::World world(&activePlatform);
    remoteConfig.Attach(world);
    sightrun::SettingsRemoteAdapter::SetRemoteConfig(&remoteConfig);
    sightrun::Startup::Run(world);
    // Rewarded videos come from the simulated network, which is always reachable.
    auto adNetwork = std::make_shared<eng::SimulatedAdNetwork>();
    adNetwork->Attach(world);
    sightrun::AdsController::UseNetwork(adNetwork);
    sightrun::AdsController::NetworkReachable = [] { return true; };
    if (!eng::SceneLoader::Build(world.CreateScene("Game"), "Game")) {
        eng::Log::Error("Cannot load the main scene from '{}'; pass --content DIR", eng::Content::Root().string());
        sightrun::SettingsRemoteAdapter::SetRemoteConfig(nullptr);
        return 1;
    }
    if (window) {
        eng::SimulatedAdOverlay::Create(*world.FindScene("Game"), adNetwork);
    }

    std::ofstream traceFile;
    std::optional<sightrun::TraceRecorder> recorder;
    if (!options.tracePath.empty()) {
        traceFile.open(options.tracePath, std::ios::trunc);
        if (!traceFile) {
            eng::Log::Error("Cannot write the trace file '{}'", options.tracePath);
            return 1;
        }
        recorder.emplace(traceFile);
    }
    FireCounter counter(recorder ? &*recorder : nullptr);
    sightrun::SignalTrace::Install(&counter);
    sightrun::app::LevelEventPrinter printer(stdout);
    std::optional<sightrun::app::Autoplay> bot;
    if (options.autoplay) {
        bot.emplace(platform);
    }
    // The bot a script hands the run to, until the finish, while it does.
    std::optional<sightrun::app::Autoplay> steering;

    if (window) {
        window->Attach(world);
    }
    const int frames = window && !options.framesGiven ? INT_MAX : options.frames;
    int fixedSteps = 0;
    for (int frame = 0; frame < frames; ++frame) {
        if (activePlatform.QuitRequested() || eng::QuitSignals::Received() != 0) {
            break;
        }
        if (bot && bot->Finished()) {
            fmt::print("sightrun: the bot completed the last level\n");
            break;
        }
        if (script) {
            script->Apply(eng::Time::UnscaledTimeSinceStart(), platform);
            if (script->Failed()) {
                break;
            }
            if (script->BotSteers() && !steering) {
                steering.emplace(platform, sightrun::app::Autoplay::Role::RunsToTheFinish);
            } else if (!script->BotSteers()) {
                steering.reset();
            }
        }
        for (std::optional<sightrun::app::Autoplay>* player : {&bot, &steering}) {
            if (*player) {
                (*player)->BeforeFrame(world);
            }
        }
        world.Step(activePlatform.NextFrameSeconds());
        fixedSteps += world.FixedStepsLastFrame();
    }
    if (const int signal = eng::QuitSignals::Received()) {
        eng::Log::Info("Quitting on signal {}", signal);
    }
    const bool screenshotWritten = !window || window->Finish(world);
    // However the run ends, the components hear of a pause first, so that the record is saved.
    world.DeliverAppEvent({eng::AppEvent::Kind::Pause, true});
    sightrun::SignalTrace::Install(nullptr);
    sightrun::SettingsRemoteAdapter::SetRemoteConfig(nullptr);

    fmt::print("sightrun: ran {} frames {} ({:.2f} s of game time, {} fixed steps) in {} scene(s), "
               "{} signal(s) fired\n",
               eng::Time::FrameCount(), window ? "in a window" : "headless", eng::Time::TimeSinceStart(), fixedSteps,
               world.SceneCount(), counter.Count);
    return screenshotWritten && !(script && script->Failed()) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Sightrun: hold to run, let go to stop, reach the landmark."};
    Options options;
    app.add_flag("--headless", options.headless, "Run without a window");
    app.add_option("--frames", options.frames, "Number of frames to run")->check(CLI::PositiveNumber);
    app.add_option("--trace", options.tracePath, "Write every hub signal as one JSON line to FILE");
    app.add_option("--data-dir", options.dataDir,
                   "Keep the preference store and logs in DIR (default: the user's data directory)");
    app.add_option("--content", options.contentDir, "Load scenes, templates and assets from DIR (default: ./content)");
    app.add_option("--seed", options.seed, "Seed the random generator with N (default: from the clock)");
    app.add_option("--script", options.scriptPath,
                   "Play the timed actions of the JSON list in FILE (press, release, focus, pause, rotate, "
                   "show-screen, tap, autoplay, quit)");
    app.add_flag("--autoplay", options.autoplay, "Let a bot play: it holds, lets go, restarts and goes on");
    app.add_option("--remote-config", options.remoteConfigPath,
                   "Read the remote configuration from FILE (default: remote-config.json in the data directory)");
    app.add_option("--screenshot", options.screenshotPath,
                   "Write the frame after --frames N (else the last frame) to FILE as a PNG (windowed runs)");
    app.add_flag("--stats", options.stats, "Print the frames per second once a second (windowed runs)");
    CLI11_PARSE(app, argc, argv);
    options.framesGiven = app.count("--frames") > 0;

    sightrun::app::ApplyGameIdentity();
    if (!options.contentDir.empty()) {
        eng::Content::SetRoot(options.contentDir);
    } else if (!std::filesystem::is_directory(eng::Content::Root())) {
        // Run from elsewhere than the project folder (tests, a build directory): use the content
        // the program was built with.
        eng::Content::SetRoot(SIGHTRUN_BUILT_CONTENT_DIR);
    }
    eng::Random::Seed(options.seed.value_or(eng::Random::SeedFromClock()));

    // Before anything is opened, so that an early Ctrl-C still ends the run the ordinary way.
    eng::QuitSignals::Install();

    // In a window unless --headless is given or no window can be opened.
    return RunGame(options);
}
