// The sightrun executable: reads the command line, sets up the platform and the world, and runs
// the frame loop.

#include "core/Hub.h"
#include "core/TraceRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/Startup.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <fstream>
#include <memory>
#include <optional>

namespace {

struct Options {
    bool headless = false;
    int frames = 180;
    std::string tracePath;
};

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

int RunHeadless(const Options& options)
{
    eng::HeadlessPlatform platform;
    eng::World world(&platform);
    world.CreateScene("Game");
    sightrun::Startup::Run(world);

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

    int fixedSteps = 0;
    for (int frame = 0; frame < options.frames; ++frame) {
        world.Step(platform.NextFrameSeconds());
        fixedSteps += world.FixedStepsLastFrame();
    }
    sightrun::SignalTrace::Install(nullptr);

    fmt::print("sightrun: ran {} frames headless ({:.2f} s of game time, {} fixed steps) in {} scene(s), "
               "{} signal(s) fired\n",
               eng::Time::FrameCount(), eng::Time::TimeSinceStart(), fixedSteps, world.SceneCount(), counter.Count);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Sightrun: hold to run, let go to stop, reach the landmark."};
    Options options;
    app.add_flag("--headless", options.headless, "Run without a window");
    app.add_option("--frames", options.frames, "Number of frames to run")->check(CLI::PositiveNumber);
    app.add_option("--trace", options.tracePath, "Write every hub signal as one JSON line to FILE");
    CLI11_PARSE(app, argc, argv);

    // The window arrives with the renderer; until then every run is headless.
    return RunHeadless(options);
}
