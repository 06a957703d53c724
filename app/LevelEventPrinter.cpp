#include "app/LevelEventPrinter.h"

#include "app/PrintLine.h"
#include "core/Hub.h"
#include "game/GameValues.h"

#include <fmt/format.h>

namespace sightrun::app {

LevelEventPrinter::LevelEventPrinter(std::FILE* out) : _out(out)
{
    // Levels are shown counted from 1, as a player reads them; the hub carries the 0-based number.
    _subscriptions.push_back(Hub::LevelLoaded.Subscribe([this](int level) {
        if (level != _level) {
            _level = level;
            _attempt = 0;
        }
        Print(fmt::format("level {} loaded", _level + 1).c_str());
    }));
    _subscriptions.push_back(Hub::LevelStarted.Subscribe([this] {
        // The runner announces its start from its own reaction to `LevelLoaded`, which may come
        // before this printer's: the record's level number is already the loaded one.
        if (GameValues::CurrentLevel() != _level) {
            _level = GameValues::CurrentLevel();
            _attempt = 0;
        }
        ++_attempt;
        Print(fmt::format("level {} started (attempt {})", _level + 1, _attempt).c_str());
    }));
    _subscriptions.push_back(Hub::LevelFailed.Subscribe([this](float progress) {
        Print(fmt::format("level {} failed at progress {:.2f}", _level + 1, progress).c_str());
    }));
    _subscriptions.push_back(Hub::LevelComplete.Subscribe([this] {
        ++_completed;
        Print(fmt::format("level {} completed", _level + 1).c_str());
    }));
}

void LevelEventPrinter::Print(const char* text) const
{
    PrintLine(_out, fmt::format("sightrun: {}", text));
}

} // namespace sightrun::app
