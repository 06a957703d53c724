// Recording one analytics event: what the event outbox costs the main thread per event (the
// writer thread's disk work aside) against writing one spdlog line to a file, and the rate the
// outbox sustains with its writer included (adding a thousand events and waiting until they are
// in the table).

#include "RatioReporter.h"

#include "engine/services/EventOutbox.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// The parameters of a "level_finish", the game's largest event.
const eng::EventParameters Finish = {
    {"result", "false"}, {"time", "13"}, {"skin_name", "Tourist"}, {"level", "5"}, {"progress", "43"}};

// Between timed stretches the queue is emptied, so every timed add finds room in it.
constexpr int DrainEvery = 1024;

std::filesystem::path Scratch(const std::string& name)
{
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("sightrun-bench-outbox-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    return directory / name;
}

std::unique_ptr<eng::EventOutbox> OpenOutbox()
{
    const std::filesystem::path path = Scratch(std::string(eng::EventOutbox::FileName));
    std::filesystem::remove(path);
    std::string error;
    // Large enough that no benchmark run trims it.
    return eng::EventOutbox::Open(path, error, std::int64_t{1} << 40);
}

void Ours(benchmark::State& state)
{
    const auto outbox = OpenOutbox();
    int added = 0;
    for (auto _ : state) {
        outbox->Add("analytics", "level_finish", &Finish, std::nullopt);
        if (++added % DrainEvery == 0) {
            state.PauseTiming();
            outbox->WaitUntilWritten();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void LogLine(benchmark::State& state)
{
    const std::filesystem::path path = Scratch("events.log");
    auto logger = std::make_shared<spdlog::logger>(
        "bench", std::make_shared<spdlog::sinks::basic_file_sink_st>(path.string(), true));
    for (auto _ : state) {
        logger->info("level_finish result={} time={} skin_name={} level={} progress={}", "false", "13", "Tourist", "5",
                     "43");
    }
    logger->flush();
    state.SetItemsProcessed(state.iterations());
}

void Sustained(benchmark::State& state)
{
    const auto outbox = OpenOutbox();
    constexpr int Batch = 1000;
    for (auto _ : state) {
        for (int i = 0; i < Batch; ++i) {
            outbox->Add("analytics", "level_finish", &Finish, std::nullopt);
        }
        outbox->WaitUntilWritten();
    }
    state.SetItemsProcessed(state.iterations() * Batch);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("analytics_event/ours", &Ours)->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("analytics_event/log_line", &LogLine)->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("analytics_event_sustained_1000", &Sustained)
        ->UseRealTime()
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
    const int result = sightrun::bench::RunWithRatios(argc, argv);
    std::error_code ec;
    std::filesystem::remove_all(Scratch("").parent_path(), ec);
    return result;
}
