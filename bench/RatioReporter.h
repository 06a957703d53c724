#pragma once
// Runs the registered benchmarks, prints the usual table, then one line per comparison:
//   RATIO <case> <ours>/<peer> <value>
// where value = our time / the peer's time (lower is better). Benchmarks are named
// "<case>/<contender>"; each case's "ours" is compared with every other contender of the case.
// With repetitions, the median of each benchmark is used. A program comparing with something else
// (a time budget, say) derives from it and takes its own `Record` and `PrintRatios`.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace sightrun::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colour only on a terminal, so that piped output has clean "RATIO" lines.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool usable = run.run_type == Run::RT_Iteration ? !_sawAggregates : run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate) {
                _sawAggregates = true;
            }
            if (usable && !run.error_occurred) {
                Record(run);
            }
        }
    }

    /// Prints one RATIO line per comparison; called once, after every benchmark has run.
    virtual void PrintRatios() const
    {
        for (const auto& [caseName, contenders] : _times) {
            const auto ours = contenders.find("ours");
            if (ours == contenders.end()) {
                continue;
            }
            for (const auto& [peer, time] : contenders) {
                if (peer != "ours" && time > 0.0) {
                    std::printf("RATIO %s ours/%s %.3f\n", caseName.c_str(), peer.c_str(), ours->second / time);
                }
            }
        }
    }

protected:
    /// Takes the result of one benchmark: its median when it repeats, else its only run.
    virtual void Record(const Run& run)
    {
        const std::string name = run.run_name.function_name;
        const std::size_t slash = name.find('/');
        if (slash != std::string::npos) {
            _times[name.substr(0, slash)][name.substr(slash + 1)] = run.GetAdjustedCPUTime();
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> _times;
    bool _sawAggregates = false;
};

/// The main of every benchmark program, reporting through `reporter`.
inline int RunWithRatios(int argc, char** argv, RatioReporter& reporter)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatios();
    return 0;
}

/// The main of a benchmark program comparing us with peers.
inline int RunWithRatios(int argc, char** argv)
{
    RatioReporter reporter;
    return RunWithRatios(argc, argv, reporter);
}

} // namespace sightrun::bench
