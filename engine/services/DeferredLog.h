#pragma once
// Log lines a background thread wants written. The engine's log belongs to the main thread, so a
// thread posts its lines here and the main thread writes them at its next `Deliver`.

#include "engine/core/Log.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class DeferredLog {
public:
    /// Any thread: keeps `line` for the next `Deliver`.
    void Post(LogLevel level, std::string line)
    {
        const std::lock_guard lock(_mutex);
        _lines.emplace_back(level, std::move(line));
    }
    /// Main thread: writes the posted lines in the order they came.
    void Deliver()
    {
        std::vector<std::pair<LogLevel, std::string>> lines;
        {
            const std::lock_guard lock(_mutex);
            lines.swap(_lines);
        }
        for (const auto& [level, line] : lines) {
            Log::Write(level, line);
        }
    }

private:
    std::mutex _mutex;
    std::vector<std::pair<LogLevel, std::string>> _lines;
};

} // namespace eng
