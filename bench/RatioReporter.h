#pragma once
// Runs the registered benchmarks, prints the usual table, then one line per comparison:
//   RATIO <case> <ours>/<peer> <value>
// where value = our time / the peer's time (lower is better). Benchmarks are named
// "<case>/<contender>"; each case's "ours" is compared with every other contender of the case.
// With repetitions, the median of each benchmark is used.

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
            if (!usable || run.error_occurred) {
                continue;
            }
            std::string name = run.run_name.function_name;
            const std::size_t slash = name.find('/');
            if (slash == std::string::npos) {
                continue;
            }
            _times[name.substr(0, slash)][name.substr(slash + 1)] = run.GetAdjustedCPUTime();
        }
    }

    void PrintRatios() const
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

private:
    std::map<std::string, std::map<std::string, double>> _times;
    bool _sawAggregates = false;
};

/// The main of every benchmark program.
inline int RunWithRatios(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintRatios();
    return 0;
}

} // namespace sightrun::bench
