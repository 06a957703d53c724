// Firing a one-value signal with 1, 8 and 64 subscribers: ours against libsigc++, boost's
// signals2 (without locking) and a plain loop over a vector of std::function.

#include "RatioReporter.h"

#include "core/Signal.h"

#include <boost/signals2.hpp>
#include <sigc++/sigc++.h>

#include <functional>
#include <vector>

namespace {

using BoostSignal =
    boost::signals2::signal_type<void(int), boost::signals2::keywords::mutex_type<boost::signals2::dummy_mutex>>::type;

// Subscribes `state.range(0)` handlers before the timed loop, so that only firing is measured.
// With 8 subscribers the first firing adds 1 eight times and the second adds 2 eight times,
// leaving 24 in `sink`.
void Ours(benchmark::State& state)
{
    sightrun::Signal<int> signal{"Bench"};
    long sink = 0;
    std::vector<eng::Subscription> subscriptions;
    for (int64_t i = 0; i < state.range(0); ++i) {
        subscriptions.push_back(signal.Subscribe([&sink](int v) { sink += v; }));
    }
    int value = 0;
    for (auto _ : state) {
        signal.Fire(++value);
    }
    // Makes the sum count as used, so the compiler cannot drop the handlers' additions as dead
    // work.
    benchmark::DoNotOptimize(sink);
}

void Sigc(benchmark::State& state)
{
    sigc::signal<void(int)> signal;
    long sink = 0;
    for (int64_t i = 0; i < state.range(0); ++i) {
        signal.connect([&sink](int v) { sink += v; });
    }
    int value = 0;
    for (auto _ : state) {
        signal.emit(++value);
    }
    benchmark::DoNotOptimize(sink);
}

void Boost(benchmark::State& state)
{
    BoostSignal signal;
    long sink = 0;
    for (int64_t i = 0; i < state.range(0); ++i) {
        signal.connect([&sink](int v) { sink += v; });
    }
    int value = 0;
    for (auto _ : state) {
        signal(++value);
    }
    benchmark::DoNotOptimize(sink);
}

// The floor for the comparison: the same `std::function` calls in insertion order, with no signal
// object around them.
void FunctionVector(benchmark::State& state)
{
    std::vector<std::function<void(int)>> handlers;
    long sink = 0;
    for (int64_t i = 0; i < state.range(0); ++i) {
        handlers.emplace_back([&sink](int v) { sink += v; });
    }
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (const auto& handler : handlers) {
            handler(value);
        }
    }
    benchmark::DoNotOptimize(sink);
}

// Registers the four contenders under one case name, such as "signal_fire_8/ours".
// `RatioReporter::Record` splits at the first slash, so the part before it must be the same for
// all four and must hold no slash itself.
void RegisterCase(int subscribers)
{
    const std::string name = "signal_fire_" + std::to_string(subscribers);
    for (auto [contender, body] : {std::pair{"ours", &Ours}, std::pair{"sigc", &Sigc}, std::pair{"boost", &Boost},
                                   std::pair{"function_vector", &FunctionVector}}) {
        // The count passed to `Arg` is what the bodies read as `state.range(0)`. Five repetitions
        // yield aggregates, of which the reporter records only the median.
        benchmark::RegisterBenchmark((name + "/" + contender).c_str(), body)
            ->Arg(subscribers)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
}

} // namespace

// Registration has to come before `RunWithRatios`, which runs what is registered by then.
int main(int argc, char** argv)
{
    for (int subscribers : {1, 8, 64}) {
        RegisterCase(subscribers);
    }
    return sightrun::bench::RunWithRatios(argc, argv);
}
