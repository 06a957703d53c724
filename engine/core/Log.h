#pragma once
// The engine's one logger. Every line of the game and the engine goes through here so that a
// single switch turns logging on or off as a whole, and tests can listen to what was written.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    /// Receives every line that is written while logging is enabled (after the console sink).
    using Listener = std::function<void(LogLevel, std::string_view)>;

    /// Switches all output on or off; lines written while off are dropped before formatting.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    /// Installs the listener that sees every written line; an empty function removes it.
    static void SetListener(Listener listener);
    /// Sends lines to the console (on by default); tests turn it off to keep their output quiet.
    static void SetConsoleEnabled(bool enabled);
    /// Names the console logger after the program ("engine" until set); the name is not part of
    /// the lines written.
    static void SetName(std::string name);
    /// Back to the start-up state: enabled, console on, no listener, the default name.
    static void Reset();

    static void Write(LogLevel level, std::string_view message);

    template <typename... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args)
    {
        Format(LogLevel::Debug, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args)
    {
        Format(LogLevel::Info, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args)
    {
        Format(LogLevel::Warning, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args)
    {
        Format(LogLevel::Error, format, std::forward<Args>(args)...);
    }

private:
    template <typename... Args>
    static void Format(LogLevel level, fmt::format_string<Args...> format, Args&&... args)
    {
        if (!Enabled()) {
            return;
        }
        Write(level, fmt::format(format, std::forward<Args>(args)...));
    }
};

} // namespace eng
