#pragma once
// Runs the sightrun executable the way a player or CI would, collecting what it prints. Each test
// program that uses it compiles RunApp.cpp in itself with SIGHTRUN_EXE naming the executable.

#include <string>

namespace sightrun::test {

struct RunResult {
    int exitCode = -1; ///< -1 when the program did not exit on its own (a crash)
    std::string output;
};

/// Runs the built executable with `arguments` (one shell word list), stdout and stderr together;
/// `environment` goes before it on the command line ("env -u DISPLAY", "VAR=value").
RunResult RunApp(const std::string& arguments, const std::string& environment = "");

} // namespace sightrun::test
