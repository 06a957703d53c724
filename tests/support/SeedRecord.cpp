#include "tests/support/SeedRecord.h"

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <string>

namespace sightrun::test {

void SeedRecord(const std::filesystem::path& data, std::string_view recordJson)
{
    std::filesystem::create_directories(data);
    // As the game keeps it, so that the run has nothing to tighten or warn about.
    std::filesystem::permissions(data, std::filesystem::perms::owner_all);
    std::string error;
    auto store = eng::OpenSqlitePreferenceStore(data / std::string(eng::PreferenceFileName), error);
    ASSERT_NE(store, nullptr) << error;
    store->SetString("PlayerDataKey", std::string(recordJson));
    ASSERT_TRUE(store->Save());
}

} // namespace sightrun::test
