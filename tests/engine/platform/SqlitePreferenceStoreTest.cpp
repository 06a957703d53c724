// The SQLite store: what reaches the file, in which form, and what it refuses to open.

#include "tests/engine/platform/TempDirectory.h"

#include "engine/core/Log.h"
#include "engine/platform/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace eng::test {
namespace {

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    SqlitePreferenceStoreTest() { Log::SetConsoleEnabled(false); }
    ~SqlitePreferenceStoreTest() override { Log::Reset(); }

    std::unique_ptr<PreferenceStore> Open()
    {
        std::string error;
        std::unique_ptr<PreferenceStore> store = OpenSqlitePreferenceStore(File, error);
        EXPECT_NE(store, nullptr) << error;
        EXPECT_TRUE(store == nullptr || error.empty()) << error;
        return store;
    }

    /// The table's rows, read with SQLite directly.
    std::map<std::string, std::string> Rows() const
    {
        sqlite3* db = nullptr;
        std::map<std::string, std::string> rows;
        EXPECT_EQ(sqlite3_open_v2(File.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr), SQLITE_OK);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            rows.emplace(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                     static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0))),
                         std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                                     static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1))));
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return rows;
    }

    TempDirectory Directory;
    std::filesystem::path File = Directory.Path() / std::string(PreferenceFileName);
};

TEST_F(SqlitePreferenceStoreTest, SavedChangesSurviveReopeningAndUnsavedOnesDoNot)
{
    {
        auto store = Open();
        store->SetString("a", "1");
        store->SetString("b", "2");
        ASSERT_TRUE(store->Save());
        store->SetString("a", "changed");
        store->DeleteKey("b");
        store->SetString("c", "3");
        ASSERT_TRUE(store->Save());
        store->SetString("unsaved", "lost");
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->GetString("a"), "changed");
    EXPECT_FALSE(reopened->HasKey("b"));
    EXPECT_EQ(reopened->GetString("c"), "3");
    EXPECT_FALSE(reopened->HasKey("unsaved"));
}

TEST_F(SqlitePreferenceStoreTest, KeysAndValuesAreStoredLiterally)
{
    const std::map<std::string, std::string> entries = {
        {"'); DROP TABLE prefs; --", "x' OR '1'='1"},
        {"quote\"and?1", std::string("nul\0inside", 10)},
        {"unicode", "Sehenswürdigkeit 観光 🗼"},
        {"", "empty key"},
        {"big", std::string(200000, 'z')},
    };
    {
        auto store = Open();
        for (const auto& [key, value] : entries) {
            store->SetString(key, value);
        }
        ASSERT_TRUE(store->Save());
    }
    EXPECT_EQ(Rows(), entries);
    auto reopened = Open();
    for (const auto& [key, value] : entries) {
        EXPECT_EQ(reopened->GetString(key), value) << key;
    }
}

TEST_F(SqlitePreferenceStoreTest, FileIsPrivateWrittenAheadWithTheDocumentedTable)
{
    auto store = Open();
    store->SetString("k", "v");
    ASSERT_TRUE(store->Save());

    struct stat info {};
    ASSERT_EQ(::stat(File.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(File.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'prefs'", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(SqlitePreferenceStoreTest, RefusesWhatItCannotOpenAndLeavesItAlone)
{
    std::string error;
    EXPECT_EQ(OpenSqlitePreferenceStore(Directory.Path() / "missing-dir" / "prefs.sqlite3", error), nullptr);
    EXPECT_NE(error.find("Cannot open the preference store"), std::string::npos) << error;

    const std::string garbage = "this is not a database, but someone's file";
    std::ofstream(File) << garbage;
    error.clear();
    EXPECT_EQ(OpenSqlitePreferenceStore(File, error), nullptr);
    EXPECT_NE(error.find("not a database"), std::string::npos) << error;
    std::ifstream in(File);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

} // namespace
} // namespace eng::test
