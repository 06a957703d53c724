#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace eng {
namespace {

struct LogState {
    bool enabled = true;
    bool console = true;
    Log::Listener listener;
};

LogState& LogStateInstance()
{
    static LogState state;
    return state;
}

spdlog::logger& Console()
{
    // Log lines go to stderr so that standard output stays free for what a run prints.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto created = spdlog::stderr_color_st("sightrun");
        created->set_pattern("[%H:%M:%S.%e] [%l] %v");
        created->set_level(spdlog::level::debug);
        return created;
    }();
    return *logger;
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
        Console().log(ToSpdlog(level), message);
    }
    if (state.listener) {
        state.listener(level, message);
    }
}

} // namespace eng
