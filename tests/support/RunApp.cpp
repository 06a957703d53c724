#include "support/RunApp.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace sightrun::test {

RunResult RunApp(const std::string& arguments, const std::string& environment)
{
    const std::string command = environment + " " + std::string(SIGHTRUN_EXE) + " " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        result.output += buffer.data();
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace sightrun::test
