#pragma once
// Runs the sightrun executable the way a player or CI would, collecting what it prints. Each test
// program that uses it compiles RunApp.cpp in itself with SIGHTRUN_EXE naming the executable.

#include <filesystem>
#include <string>

namespace sightrun::test {

struct RunResult {
    int exitCode = -1; ///< -1 when the program did not exit on its own (a crash)
    std::string output;
};

/// Runs the built executable with `arguments` (one shell word list), stdout and stderr together;
/// `environment` goes before it on the command line ("env -u DISPLAY", "VAR=value").
RunResult RunApp(const std::string& arguments, const std::string& environment = "");

/// `name` in the temporary folder, with this process's id, so that test programs running side by
/// side never share the files and folders they hand to a run.
std::filesystem::path ScratchPath(const std::string& name);

} // namespace sightrun::test
