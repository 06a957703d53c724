#pragma once
// A data directory holding a player record, as an earlier run of the game would have left it,
// for tests that start the executable on it.

#include <filesystem>
#include <string_view>

namespace sightrun::test {

/// The record of a player who continued the consent notice on an earlier start: a run on it
/// opens no notice and goes straight to the lobby.
inline constexpr std::string_view ConsentAnsweredRecord = R"({"GDPRShown":true})";

/// Creates `data` (when missing) and stores `recordJson` as its player record; fails the test
/// when the store cannot be written.
void SeedRecord(const std::filesystem::path& data, std::string_view recordJson);

} // namespace sightrun::test
