#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace eng {
namespace {

struct LogState {
    bool enabled = true;
    bool console = true;
    Log::Listener listener;
    std::string name = "engine";
    std::shared_ptr<spdlog::logger> consoleLogger; ///< made at the first line written to the console
};

LogState& LogStateInstance()
{
    static LogState state;
    return state;
}

spdlog::logger& Console(LogState& state)
{
    if (!state.consoleLogger || state.consoleLogger->name() != state.name) {
        // Log lines go to stderr so that standard output stays free for what a run prints. The
        // logger is kept here rather than in spdlog's registry, whose names must be unique.
        state.consoleLogger =
            std::make_shared<spdlog::logger>(state.name, std::make_shared<spdlog::sinks::stderr_color_sink_st>());
        state.consoleLogger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        state.consoleLogger->set_level(spdlog::level::debug);
    }
    return *state.consoleLogger;
}

spdlog::level::level_enum ToSpdlog(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

} // namespace

void Log::SetEnabled(bool enabled)
{
    LogStateInstance().enabled = enabled;
}
bool Log::Enabled()
{
    return LogStateInstance().enabled;
}
void Log::SetListener(Listener listener)
{
    LogStateInstance().listener = std::move(listener);
}
void Log::SetConsoleEnabled(bool enabled)
{
    LogStateInstance().console = enabled;
}
void Log::SetName(std::string name)
{
    LogStateInstance().name = std::move(name);
}
void Log::Reset()
{
    LogStateInstance() = LogState{};
}

void Log::Write(LogLevel level, std::string_view message)
{
    LogState& state = LogStateInstance();
    if (!state.enabled) {
        return;
    }
    if (state.console) {
        Console(state).log(ToSpdlog(level), message);
    }
    if (state.listener) {
        state.listener(level, message);
    }
}

} // namespace eng
