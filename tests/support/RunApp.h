#pragma once
// Runs the sightrun executable the way a player or CI would, collecting what it prints.

#include <string>

namespace sightrun::test {

struct RunResult {
    int exitCode = -1; ///< -1 when the program did not exit on its own (a crash)
    std::string output;
};

/// Runs the built executable with `arguments` (one shell word list), stdout and stderr together.
RunResult RunApp(const std::string& arguments);

} // namespace sightrun::test
