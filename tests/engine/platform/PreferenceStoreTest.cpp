// The in-memory copy and the save rules every preference store shares, seen through the memory
// store.

#include "engine/platform/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace eng::test {
namespace {

TEST(PreferenceStoreTest, ChangesReadBackAtOnceAndReachStorageOnlyOnSave)
{
    // The map given here counts as already saved, so SavedString sees it without a Save.
    MemoryPreferenceStore store({{"kept", "old"}, {"dropped", "x"}});
    EXPECT_EQ(store.GetString("kept"), "old");
    EXPECT_FALSE(store.GetString("missing").has_value());

    store.SetString("kept", "new");
    store.SetString("added", "");
    store.DeleteKey("dropped");
    // Deleting a key that isn't there is allowed and doesn't upset the save.
    store.DeleteKey("missing");
    EXPECT_EQ(store.GetString("kept"), "new");
    EXPECT_TRUE(store.HasKey("added")) << "an empty text is still a value";
    EXPECT_FALSE(store.HasKey("dropped"));
    // SavedString looks at the storage side, which still has the old value and the deleted key.
    EXPECT_EQ(store.SavedString("kept"), "old");
    EXPECT_EQ(store.SavedString("dropped"), "x");

    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.SavedString("kept"), "new");
    EXPECT_EQ(store.SavedString("added"), "");
    EXPECT_FALSE(store.SavedString("dropped").has_value());
    // The changes above went out together and count as one save.
    EXPECT_EQ(store.SaveCount(), 1);
}

TEST(PreferenceStoreTest, FailedSaveKeepsItsChangesForTheNextSave)
{
    MemoryPreferenceStore store(std::map<std::string, std::string>{{"gone", "1"}});
    store.SetString("key", "value");
    store.DeleteKey("gone");
    store.SetFailSaves(true);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.SavedString("key").has_value());
    EXPECT_EQ(store.SaveCount(), 0);

    store.SetFailSaves(false);
    // Nothing is set again in between: the addition and the deletion of the failed save are both
    // still waiting. SaveCount left the failed one out.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.SavedString("key"), "value");
    EXPECT_FALSE(store.SavedString("gone").has_value());
}

} // namespace
} // namespace eng::test
