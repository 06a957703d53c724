#pragma once
// The player record a run of the game left in its data directory, as JSON.

#include <nlohmann/json.hpp>

#include <filesystem>

namespace sightrun::test {

/// The record in the preference store of `data`; an empty object (and a test failure when the
/// store cannot be opened) when there is none.
nlohmann::json StoredRecord(const std::filesystem::path& data);

} // namespace sightrun::test
