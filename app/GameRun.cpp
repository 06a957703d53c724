#include "app/GameRun.h"

#include "app/Autoplay.h"
#include "app/GameIdentity.h"
#include "app/LevelEventPrinter.h"
#include "app/PrintLine.h"
#include "app/SaveWarning.h"
#include "app/TimedScript.h"
#include "app/WindowedRun.h"
#include "core/SignalTrace.h"
#include "core/TraceRecorder.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DataDirectoryLock.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/render/OptionsTab.h"
#include "engine/services/AdNetworkOverlay.h"
#include "engine/services/AdNetworkSimulated.h"
#include "engine/services/EventOutbox.h"
#include "engine/services/FileRemoteConfig.h"
#include "engine/services/OtlpLogSender.h"
#include "engine/services/OutboxEventServices.h"
#include "game/GameValues.h"
#include "game/Startup.h"
#include "integration/AdsController.h"
#include "integration/DebugOptions.h"
#include "integration/EventServices.h"
#include "settings/Settings.h"
#include "settings/SettingsConst.h"
#include "settings/SettingsRemoteAdapter.h"

#include <fmt/format.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace sightrun::app {
namespace {

/// The sound group a windowed run plays over and over under every other sound, lobby and levels
/// alike (the sound switch silences it with the rest).
constexpr std::string_view MusicGroup = "Music";

#ifndef __EMSCRIPTEN__
/// How long the end of a run waits for the sender to deliver what is left.
constexpr std::chrono::seconds DeliveryOnQuit{2};

/// Events leave the machine only once the consent notice is settled and the player allows it.
bool AnalyticsDeliveryAllowed()
{
    return AdsController::ConsentSettled() && GameValues::AnalyticsAllowed();
}
#endif

/// Counts what a run fired, for the summary printed at the end.
class FireCounter final : public SignalTracer {
public:
    explicit FireCounter(SignalTracer* next) : _next(next) {}
    void Record(std::string_view signal, std::string_view payloadJson) override
    {
        ++Count;
        if (_next != nullptr) {
            _next->Record(signal, payloadJson);
        }
    }
    std::size_t Count = 0;

private:
    SignalTracer* _next;
};

/// The game's static faces a run points at services of its own. Whatever was installed through
/// it is removed when it goes, however the run ends; the run declares it after the services, so
/// that it goes first.
class InstalledServices {
public:
    InstalledServices() = default;
    ~InstalledServices()
    {
        if (_tracer) {
            SignalTrace::Install(nullptr);
        }
        if (_adNetwork) {
            AdsController::UseNetwork(nullptr);
            AdsController::NetworkReachable = nullptr;
        }
        if (_remoteConfig) {
            SettingsRemoteAdapter::SetRemoteConfig(nullptr);
        }
        if (_eventServices) {
            EventServices::Reset();
        }
    }
    InstalledServices(const InstalledServices&) = delete;
    InstalledServices& operator=(const InstalledServices&) = delete;

    /// Settings groups read their overrides from `config`.
    void InstallRemoteConfig(eng::IRemoteConfig& config)
    {
        SettingsRemoteAdapter::SetRemoteConfig(&config);
        _remoteConfig = true;
    }
    /// Rewarded videos come from `network`, which is always reachable.
    void InstallAdNetwork(std::shared_ptr<eng::AdNetwork> network)
    {
        AdsController::UseNetwork(std::move(network));
        AdsController::NetworkReachable = [] { return true; };
        _adNetwork = true;
    }
    /// The game's analytics, attribution and social events go to `services`.
    void InstallEventServices(eng::OutboxEventServices& services)
    {
        EventServices::Analytics = &services.Analytics();
        EventServices::Attribution = &services.Attribution();
        EventServices::Social = &services.Social();
        _eventServices = true;
    }
    /// Every hub signal fired is handed to `tracer`.
    void InstallTracer(SignalTracer& tracer)
    {
        SignalTrace::Install(&tracer);
        _tracer = true;
    }

private:
    bool _remoteConfig = false;
    bool _adNetwork = false;
    bool _tracer = false;
    bool _eventServices = false;
};

class GameRun {
public:
    explicit GameRun(const RunOptions& options) : _options(options) {}

    int Run()
    {
        if (!LoadScript() || !OpenDataDirectory()) {
            return 1;
        }
        StartRemoteConfig();
        OpenOutbox();
        OpenPlatform();
        if (!BuildWorld() || !StartTrace()) {
            return 1;
        }
        StartDelivery();
        StartPlayers();
        PlayFrames();
        return Finish();
    }

private:
    /// The script comes from outside: a bad one ends the run before anything is opened.
    bool LoadScript()
    {
        if (_options.ScriptPath.empty()) {
            return true;
        }
        std::string error;
        _script = TimedScript::Load(_options.ScriptPath, error);
        if (!_script) {
            eng::Log::Error("{}", error);
            return false;
        }
        if (_options.BotPlays && _script->UsesAutoplay()) {
            eng::Log::Error("The script '{}' hands the run to the bot, which --autoplay already plays",
                            _options.ScriptPath);
            return false;
        }
        return true;
    }

    /// The data directory (created when missing), its lock and its preference store, served by
    /// the scripted platform; false after logging why any of them cannot be had. A directory
    /// another run holds is refused before anything in it is changed.
    bool OpenDataDirectory()
    {
        std::optional<std::filesystem::path> directory;
        if (!_options.DataDir.empty()) {
            directory = _options.DataDir;
        } else {
            directory = eng::DefaultDataDirectory(GameIdentity::DataDirectoryName);
        }
        if (!directory) {
            eng::Log::Error("Cannot find the data directory (neither XDG_DATA_HOME nor HOME is set); pass --data-dir");
            return false;
        }
        std::string error;
        if (!eng::CreateDataDirectory(*directory, error)) {
            eng::Log::Error("{}", error);
            return false;
        }
        _lock = eng::DataDirectoryLock::Acquire(*directory, error);
        if (!_lock) {
            eng::Log::Error("{}; only one game can use a data directory at a time", error);
            return false;
        }
        eng::TightenDataDirectory(*directory);
        std::unique_ptr<eng::PreferenceStore> store =
            eng::OpenSqlitePreferenceStore(*directory / eng::PreferenceFileName, error);
        if (!store) {
            eng::Log::Error("{}", error);
            return false;
        }
        _platform.SetApplicationId(std::string(GameIdentity::ApplicationId));
        _platform.SetPreferences(std::move(store));
        _dataDirectory = std::move(*directory);
        return true;
    }

    /// The remote configuration is read in the background from the start and outlives the world.
    void StartRemoteConfig()
    {
        _remoteConfig.emplace(_options.RemoteConfigPath.empty() ? eng::FileRemoteConfig::DefaultPath(_dataDirectory)
                                                                : std::filesystem::path(_options.RemoteConfigPath));
        _remoteConfig->Start();
    }

    /// The event outbox in the data directory and the three event services writing to it, for
    /// the game to find from its first scene on. An outbox that cannot be opened costs this run
    /// its events, not the run. The browser build has neither the writer thread the outbox needs
    /// nor libcurl, so there the game's events go nowhere.
    void OpenOutbox()
    {
#ifdef __EMSCRIPTEN__
        eng::Log::Info("The browser build keeps no analytics events");
#else
        std::string error;
        _outbox = eng::EventOutbox::Open(_dataDirectory / eng::EventOutbox::FileName, error);
        if (!_outbox) {
            eng::Log::Error("{}; this run's analytics events are not kept", error);
            return;
        }
        _eventServices.emplace(*_outbox);
        _installed.InstallEventServices(*_eventServices);
#endif
    }

    /// A window unless asked otherwise; where none can be opened the run goes on headless.
    /// Scripted and bot input go through the scripted platform either way, whose touches the
    /// window's platform mixes in.
    void OpenPlatform()
    {
        if (!_options.Headless) {
            WindowOptions window;
            window.ScreenshotPath = _options.ScreenshotPath;
            window.ScreenshotFrame = _options.FramesGiven ? _options.Frames : 0;
            window.Stats = _options.Stats;
            window.Size = _options.WindowSize;
            window.Samples = _options.Samples;
            window.Title = GameIdentity::Title;
            window.ApplicationId = GameIdentity::ApplicationId;
            window.DebugPanelShown = _options.DebugPanel;
            window.SteadyFrames = _options.SteadyFrames;
            _window = WindowedRun::Open(_platform, window);
        }
        if (!_window && !_options.ScreenshotPath.empty()) {
            eng::Log::Warning("No window, so no screenshot is written to '{}'", _options.ScreenshotPath);
        }
        _activePlatform = _window ? &_window->GetPlatform() : static_cast<eng::Platform*>(&_platform);
    }

    /// The world on the active platform, the game's start-up, its services and the main scene;
    /// false after logging why the main scene could not be loaded.
    bool BuildWorld()
    {
        _world = std::make_unique<eng::World>(_activePlatform);
        _remoteConfig->Attach(*_world);
        _installed.InstallRemoteConfig(*_remoteConfig);
        Startup::Run(*_world);
        // Rewarded videos come from the simulated network.
        _adNetwork = std::make_shared<eng::SimulatedAdNetwork>();
        _adNetwork->Attach(*_world);
        _installed.InstallAdNetwork(_adNetwork);
        if (_outbox) {
            // The outbox's warnings come from its writer thread; the log is the main thread's.
            _outboxHook = _world->Phase(eng::FramePhase::EndOfFrame).Subscribe([this] { _outbox->Poll(); });
        }
        if (!eng::SceneLoader::Build(_world->CreateScene("Game"), "Game")) {
            eng::Log::Error("Cannot load the main scene from '{}'; pass --content DIR", eng::Content::Root().string());
            return false;
        }
        if (_window) {
            eng::SimulatedAdOverlay::Create(*_world->FindScene("Game"), _adNetwork);
            SaveWarning::Create(*_world->FindScene("Game"));
            _window->AddDebugOptions(DebugOptions::Current().Describe(), _adNetwork);
            // The scene's audio manager has loaded the sound groups and the player record is read
            // by now. The lobby's sound switch applies the player's setting only once the lobby
            // shows, and the music plays from the first frame: it starts as the setting says.
            GameValues::EnableSound(GameValues::AudioEnabledData());
            eng::Audio::PlayMusic(MusicGroup);
        }
        return true;
    }

    /// The sender of the outbox, when a collector is named (--analytics-url, else the setting),
    /// with delivery allowed while the player's consent is settled and allows analytics, as read
    /// at the end of each frame.
    void StartDelivery()
    {
#ifndef __EMSCRIPTEN__
        if (!_outbox) {
            return;
        }
        std::string url = _options.AnalyticsUrl;
        if (url.empty() && Settings::MonetizationSettings) {
            url = Settings::MonetizationSettings->GetString(SettingsConst::AnalyticsEndpoint);
        }
        if (url.empty()) {
            eng::Log::Info("The analytics events are kept in '{}' and not delivered (no --analytics-url, and the "
                           "setting \"{}\" is empty)",
                           _outbox->Path().string(), SettingsConst::AnalyticsEndpoint);
            return;
        }
        eng::OtlpSenderSettings settings;
        settings.Url = url;
        settings.ResourceName = std::string(GameIdentity::LoggerName);
        std::string error;
        _sender = eng::OtlpLogSender::Start(_outbox->Path(), std::move(settings), error);
        if (!_sender) {
            eng::Log::Error("{}; this run's analytics events are kept, not delivered", error);
            return;
        }
        eng::Log::Info("Delivering the analytics events to '{}' once the player's consent allows it",
                       _sender->Endpoint());
        _outbox->SetWrittenHandler([sender = _sender.get()] { sender->Wake(); });
        _deliveryHook = _world->Phase(eng::FramePhase::EndOfFrame).Subscribe([this] {
            _sender->SetDeliveryAllowed(AnalyticsDeliveryAllowed());
            _sender->Poll();
        });
#endif
    }

    /// The trace file, when one is asked for, and the count of fired signals; false after
    /// logging that the file cannot be written.
    bool StartTrace()
    {
        if (!_options.TracePath.empty()) {
            _traceFile.open(_options.TracePath, std::ios::trunc);
            if (!_traceFile) {
                eng::Log::Error("Cannot write the trace file '{}'", _options.TracePath);
                return false;
            }
            _recorder.emplace(_traceFile);
        }
        _counter.emplace(_recorder ? &*_recorder : nullptr);
        _installed.InstallTracer(*_counter);
        return true;
    }

    /// The level event lines, the bot when asked for, and the window's drawing.
    void StartPlayers()
    {
        _printer.emplace(stdout);
        if (_options.BotPlays) {
            _bot.emplace(_platform);
        }
        if (_window) {
            _window->Attach(*_world);
        }
    }

    /// Frames until the frame count, the window closes, a quit signal, the bot's last level or
    /// the script's failure. On the desktop the frames run here, one after another; in the
    /// browser the page calls each from its animation frame (see `PlayFramesInBrowser`). Either
    /// way each is one `PlayFrame`, and `EndFrames` follows the last.
    void PlayFrames()
    {
        _frameLimit = _window && !_options.FramesGiven ? INT_MAX : _options.Frames;
#ifdef __EMSCRIPTEN__
        PlayFramesInBrowser();
#else
        while (PlayFrame()) {
        }
        EndFrames();
#endif
    }

    /// Plays the next frame; false, having played none, once the run is over.
    bool PlayFrame()
    {
        if (_framesPlayed >= _frameLimit) {
            return false;
        }
        if (_activePlatform->QuitRequested() || eng::QuitSignals::Received() != 0) {
            return false;
        }
        if (_bot && _bot->Finished()) {
            PrintLine(stdout, "sightrun: the bot completed the last level");
            return false;
        }
        if (!PlayScript()) {
            return false;
        }
        for (std::optional<Autoplay>* player : {&_bot, &_steering}) {
            if (*player) {
                (*player)->BeforeFrame(*_world);
            }
        }
        _world->Step(_activePlatform->NextFrameSeconds());
        _fixedSteps += _world->FixedStepsLastFrame();
        ++_framesPlayed;
        return true;
    }

    /// After the last frame.
    void EndFrames()
    {
        if (const int signal = eng::QuitSignals::Received()) {
            eng::Log::Info("Quitting on signal {}", signal);
        }
    }

#ifdef __EMSCRIPTEN__
    /// Hands the frames to the browser's animation frame and does not return: the page goes on
    /// calling them on this run (which `RunGame` keeps on the heap). After the last frame the run finishes
    /// as on the desktop. A page going hidden gets no animation frames, so its pause would wait
    /// until the page shows again: one frame is played at once instead, and the game hears of
    /// the pause (and saves) while the page can still store what it saved.
    void PlayFramesInBrowser()
    {
        emscripten_set_visibilitychange_callback(
            this, false, [](int, const EmscriptenVisibilityChangeEvent* event, void* run) -> EM_BOOL {
                if (event->hidden != 0) {
                    static_cast<GameRun*>(run)->PlayBrowserFrame();
                }
                return EM_FALSE;
            });
        emscripten_set_main_loop_arg([](void* run) { static_cast<GameRun*>(run)->PlayBrowserFrame(); }, this, 0, 1);
    }

    void PlayBrowserFrame()
    {
        if (_ended || PlayFrame()) {
            return;
        }
        _ended = true;
        emscripten_cancel_main_loop();
        emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
        EndFrames();
        Finish();
    }
#endif

    /// Performs the script's actions now due and hands the run to the bot while the script says
    /// so; false once the script has failed.
    bool PlayScript()
    {
        if (!_script) {
            return true;
        }
        _script->Apply(eng::Time::UnscaledTimeSinceStart(), _platform);
        if (_script->Failed()) {
            return false;
        }
        if (_script->BotSteers() && !_steering) {
            _steering.emplace(_platform, Autoplay::Role::RunsToTheFinish);
        } else if (!_script->BotSteers()) {
            _steering.reset();
        }
        return true;
    }

    /// The screenshot, the pause that saves the player record, and the summary line.
    int Finish()
    {
        const bool screenshotWritten = !_window || _window->Finish(*_world);
        // However the run ends, the components hear of a pause first, so that the record is saved.
        _world->DeliverAppEvent({eng::AppEvent::Kind::Pause, true});
        const bool saved = SaveLastChanges();
        FinishEvents();
        PrintLine(stdout, fmt::format("sightrun: ran {} frames {} ({:.2f} s of game time, {} fixed steps) in {} "
                                      "scene(s), {} signal(s) fired",
                                      eng::Time::FrameCount(), _window ? "in a window" : "headless",
                                      eng::Time::TimeSinceStart(), _fixedSteps, _world->SceneCount(), _counter->Count));
        return saved && screenshotWritten && !(_script && _script->Failed()) ? 0 : 1;
    }

    /// Writes the events still queued to the outbox, so the next run finds them, and gives the
    /// sender its last seconds to deliver them (where consent allows).
    void FinishEvents()
    {
        if (!_outbox) {
            return;
        }
        _outbox->WaitUntilWritten();
        _outbox->Poll();
#ifndef __EMSCRIPTEN__
        if (_sender) {
            _sender->SetDeliveryAllowed(AnalyticsDeliveryAllowed());
            if (_sender->DeliverRemaining(DeliveryOnQuit)) {
                eng::Log::Info("Delivered every analytics event");
            }
            _sender->Poll();
        }
#endif
    }

    /// Makes whatever the pause left unsaved durable (a background save still running, or a
    /// save of this frame that failed); false after saying what is lost.
    bool SaveLastChanges()
    {
        eng::PreferenceStore& store = _platform.Preferences();
        if (!store.HasUnsavedChanges() || store.Save()) {
            return true;
        }
        eng::Log::Error("Quitting without saving: the player's progress since the last successful save is lost "
                        "(the store's error is above)");
        return false;
    }

    const RunOptions& _options;
    std::optional<TimedScript> _script;
    std::filesystem::path _dataDirectory;
    /// Held until the preference store (in the platform below) has closed.
    std::unique_ptr<eng::DataDirectoryLock> _lock;
    std::optional<eng::FileRemoteConfig> _remoteConfig;
    /// The sender outlives the outbox, whose writer wakes it; the outbox and its services outlive
    /// the world whose components report to them.
#ifndef __EMSCRIPTEN__
    std::unique_ptr<eng::OtlpLogSender> _sender; ///< the browser build delivers no events
#endif
    std::unique_ptr<eng::EventOutbox> _outbox;
    std::optional<eng::OutboxEventServices> _eventServices;
    eng::HeadlessPlatform _platform;
    std::unique_ptr<WindowedRun> _window;
    eng::Platform* _activePlatform = nullptr;
    std::unique_ptr<eng::World> _world;
    /// Both end before the world goes.
    eng::Subscription _outboxHook;
    eng::Subscription _deliveryHook;
    std::shared_ptr<eng::SimulatedAdNetwork> _adNetwork;
    std::ofstream _traceFile;
    std::optional<TraceRecorder> _recorder;
    std::optional<FireCounter> _counter;
    std::optional<LevelEventPrinter> _printer;
    std::optional<Autoplay> _bot;
    /// The bot a script hands the run to, until the finish, while it does.
    std::optional<Autoplay> _steering;
    int _fixedSteps = 0;
    int _frameLimit = 0;
    int _framesPlayed = 0;
    bool _ended = false; ///< the browser's frames are over
    // Last, so that the static faces stop pointing at the services above before any of them goes.
    InstalledServices _installed;
};

} // namespace

int RunGame(const RunOptions& options)
{
#ifdef __EMSCRIPTEN__
    // The browser's frames outlive this call (the stack it unwinds is used again), so the run and
    // its options live on the heap, as long as the page.
    return (new GameRun(*new RunOptions(options)))->Run();
#else
    return GameRun(options).Run();
#endif
}

} // namespace sightrun::app
