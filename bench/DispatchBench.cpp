// One frame-phase dispatch over 1000 and 10000 objects: ours against a loop of virtual calls over
// a vector of the same objects.

#include "RatioReporter.h"

#include "VirtualLoop.h"
#include "core/UpdateManager.h"

#include <memory>
#include <vector>

namespace {

using sightrun::bench::Ticked;

// Both overrides do the same single addition, so the two benchmarks differ in how the call reaches
// the object, not in the work done there.
struct Mover final : sightrun::IUpdatable, Ticked {
    float travelled = 0.0f;
    void OnSystemUpdate(float deltaTime) override { travelled += deltaTime; }
    void Tick(float deltaTime) override { travelled += deltaTime; }
};

void Ours(benchmark::State& state)
{
    sightrun::UpdateManager::Reset();
    // Created at full size and never grown, so the movers keep their addresses while they are
    // registered by reference below.
    std::vector<Mover> movers(static_cast<std::size_t>(state.range(0)));
    sightrun::UpdateManager::Reserve(movers.size());
    for (Mover& mover : movers) {
        sightrun::StartUpdate(mover);
    }
    for (auto _ : state) {
        sightrun::UpdateManager::DoUpdate();
    }
    benchmark::DoNotOptimize(movers.front().travelled);
    for (Mover& mover : movers) {
        sightrun::StopUpdate(mover);
    }
    // One more dispatch, outside the timed loop, after every mover has been stopped and while the
    // vector holding them still exists.
    sightrun::UpdateManager::DoUpdate();
}

void VirtualLoop(benchmark::State& state)
{
    std::vector<Mover> movers(static_cast<std::size_t>(state.range(0)));
    std::vector<Ticked*> ticked;
    // The pointers follow the vector's order, so the loop walks the objects in memory order;
    // growing `movers` after this would leave them dangling.
    for (Mover& mover : movers) {
        ticked.push_back(&mover);
    }
    for (auto _ : state) {
        sightrun::bench::TickAll(ticked, 1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(movers.front().travelled);
}

} // namespace

int main(int argc, char** argv)
{
    // Each count reaches both functions as `state.range(0)`; 1000 registers `dispatch_1000/ours`
    // and `dispatch_1000/virtual_loop`, each repeated five times with only the aggregates
    // reported.
    for (int count : {1000, 10000}) {
        const std::string name = "dispatch_" + std::to_string(count);
        benchmark::RegisterBenchmark((name + "/ours").c_str(), &Ours)
            ->Arg(count)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark((name + "/virtual_loop").c_str(), &VirtualLoop)
            ->Arg(count)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    return sightrun::bench::RunWithRatios(argc, argv);
}
