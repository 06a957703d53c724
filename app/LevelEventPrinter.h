#pragma once
// Prints one line per level event of a run ("level 3 loaded", "started", "failed at progress
// 0.42", "completed"), so that a run without a window shows how the play goes.

#include "engine/core/Subscription.h"

#include <cstdio>
#include <vector>

namespace sightrun::app {

class LevelEventPrinter {
public:
    /// Listens to the hub's level signals until destroyed; lines go to `out`, flushed each time.
    explicit LevelEventPrinter(std::FILE* out);
    LevelEventPrinter(const LevelEventPrinter&) = delete;
    LevelEventPrinter& operator=(const LevelEventPrinter&) = delete;

    /// Levels completed since the printer started listening.
    int CompletedLevels() const { return _completed; }

private:
    void Print(const char* text) const;

    std::FILE* _out;
    int _level = -1;
    int _attempt = 0;
    int _completed = 0;
    std::vector<eng::Subscription> _subscriptions;
};

} // namespace sightrun::app
