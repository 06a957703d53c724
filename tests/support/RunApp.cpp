/*
 * Runs the executable through a shell and blocks until it ends, gathering its output and exit
 * code.
 */
#include "tests/support/RunApp.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace sightrun::test {

RunResult RunApp(const std::string& arguments, const std::string& environment)
{
    // The shell splits and expands this text, so callers must quote arguments that contain spaces.
    const std::string command = environment + " " + std::string(SIGHTRUN_EXE) + " " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    // Reading to the end before pclose keeps the program from stalling on a full pipe.
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        result.output += buffer.data();
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::filesystem::path ScratchPath(const std::string& name)
{
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

} // namespace sightrun::test
