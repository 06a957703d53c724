/*
 * Builds script steps as JSON objects and reads a run's trace into a vector searched by index, so
 * one past a match continues the search.
 */
#include "tests/window/ScriptedRun.h"

#include <algorithm>
#include <fstream>

namespace sightrun::test {

using nlohmann::json;

json TapWhenShown(const std::string& target, float waitSeconds, float afterSeconds)
{
    return {{"after", afterSeconds}, {"do", "tap"}, {"target", target}, {"wait", waitSeconds}};
}

json AutoplayStep(bool on)
{
    return {{"after", 0}, {"do", "autoplay"}, {"value", on}};
}

std::vector<json> TakeTrace(const std::filesystem::path& path)
{
    std::vector<json> signals;
    {
        // The inner scope closes the stream before the file is removed, which some systems refuse
        // while it is open.
        std::ifstream lines(path);
        for (std::string line; std::getline(lines, line);) {
            signals.push_back(json::parse(line));
        }
    }
    std::filesystem::remove(path);
    return signals;
}

int FindSignal(const std::vector<json>& signals, int from, const std::string& signal,
               const std::optional<json>& payload)
{
    // A negative start, such as the -1 of a failed search, begins at the first signal.
    for (int i = std::max(from, 0); i < static_cast<int>(signals.size()); ++i) {
        if (signals[i].at("signal") == signal && (!payload || signals[i].at("payload") == *payload)) {
            return i;
        }
    }
    return -1;
}

} // namespace sightrun::test
