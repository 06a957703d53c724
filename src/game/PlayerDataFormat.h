#pragma once
// The persisted text of the player record: one compact JSON object (no white space) whose keys
// are the record's field names in field order, every key present, lists as arrays (never null).

#include "game/PlayerData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sightrun {

class PlayerDataFormat {
public:
    PlayerDataFormat() = delete;

    /// The record's persisted text.
    static std::string Write(const PlayerData& data);
    /// Reads a persisted text field by field: unknown keys are ignored, absent (or null) keys keep
    /// their defaults, and so does a field that cannot be read (a wrong type, an integer beyond
    /// 32 bits); a list keeps the entries it can read. Negative coins and levels read as 0. Each
    /// field not taken as stored adds a line naming it to `problems`. Nothing, with the reason in
    /// `problems`, when the text holds no record at all: not JSON, or not an object.
    static std::optional<PlayerData> Read(std::string_view text, std::vector<std::string>& problems);
};

} // namespace sightrun
