/*
 * Opens the preference database in a run's data directory and parses the text under one key as
 * JSON.
 */
#include "tests/window/StoredRecord.h"

#include "engine/platform/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace sightrun::test {

nlohmann::json StoredRecord(const std::filesystem::path& data)
{
    std::string error;
    auto store = eng::OpenSqlitePreferenceStore(data / std::string(eng::PreferenceFileName), error);
    EXPECT_NE(store, nullptr) << error;
    // EXPECT_NE records a failure without returning, so a null store still reaches this line.
    const std::optional<std::string> text = store ? store->GetString("PlayerDataKey") : std::nullopt;
    return text ? nlohmann::json::parse(*text) : nlohmann::json::object();
}

} // namespace sightrun::test
