#pragma once
// The persisted text of the player record: one compact JSON object (no white space) whose keys
// are the record's field names in field order, every key present, lists as arrays (never null).

#include "game/PlayerData.h"

#include <optional>
#include <string>
#include <string_view>

namespace sightrun {

class PlayerDataFormat {
public:
    PlayerDataFormat() = delete;

    /// The record's persisted text.
    static std::string Write(const PlayerData& data);
    /// Reads a persisted text leniently: unknown keys are ignored, absent (or null) keys keep their
    /// defaults. Nothing, with `error` saying why, when the text holds no record: not JSON, not
    /// an object, or a known key of the wrong type.
    static std::optional<PlayerData> Read(std::string_view text, std::string& error);
};

} // namespace sightrun
