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
#include <vector>

namespace eng::test {
namespace {

// Gives each test a store file in a temporary directory of its own. Open goes through the engine,
// while Rows reads the same file over a separate connection, so a test can compare what the store
// says with what was written. Log settings are process-wide, hence the reset in the destructor.
class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    SqlitePreferenceStoreTest() { Log::SetConsoleEnabled(false); }
    ~SqlitePreferenceStoreTest() override { Log::Reset(); }

    std::unique_ptr<PreferenceStore> Open()
    {
        std::string error;
        std::unique_ptr<PreferenceStore> store = OpenSqlitePreferenceStore(File, error);
        // EXPECT and not ASSERT, since a fatal assertion needs a function that returns void. After
        // a failed open the caller gets null.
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
            // The byte count is passed along so that a value with a NUL inside is read whole.
            rows.emplace(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                     static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0))),
                         std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                                     static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1))));
        }
        // The statement goes first: sqlite3_close refuses to close a connection that still has
        // one.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return rows;
    }

    TempDirectory Directory;
    // Built from Directory, so it must stay declared after it.
    std::filesystem::path File = Directory.Path() / std::string(PreferenceFileName);
};

TEST_F(SqlitePreferenceStoreTest, SavedChangesSurviveReopeningAndUnsavedOnesDoNot)
{
    {
        auto store = Open();
        store->SetString("a", "1");
        store->SetString("b", "2");
        ASSERT_TRUE(store->Save());
        // The second save meets rows that exist: it has to change one, remove one and add one.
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
    // The value with the NUL has an explicit length of 10 (3 + 1 + 6), because a plain literal
    // would end at the NUL. The others try quotes, SQL text, an empty key and a value of 200000
    // bytes.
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
    // Write-ahead logging is recorded in the database file, so a second connection sees the mode
    // the store chose.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'prefs'", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // SQLite keeps the text of the statement, so even a change of spacing between the columns
    // fails here. The pointer is valid only until the statement is finalized.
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
    // The first failure left its text here; cleared so that the next check sees only its own.
    error.clear();
    EXPECT_EQ(OpenSqlitePreferenceStore(File, error), nullptr);
    EXPECT_NE(error.find("not a database"), std::string::npos) << error;
    std::ifstream in(File);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

TEST_F(SqlitePreferenceStoreTest, BackgroundSaveIsDurableAndAQuitWaitsForIt)
{
    {
        auto store = Open();
        store->SetString("a", "1");
        ASSERT_TRUE(store->SaveInBackground());
        store->SetString("b", "2"); // while the writer works
        // True however fast the writer is, as b came after the save was started.
        EXPECT_TRUE(store->HasUnsavedChanges());
        ASSERT_TRUE(store->Save()) << "waits for the background save, then writes the rest";
        EXPECT_FALSE(store->HasUnsavedChanges());
        EXPECT_EQ(store->PollBackgroundSave(), PreferenceStore::SaveOutcome::None) << "settled by the save";
    }
    EXPECT_EQ(Rows(), (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
}

TEST_F(SqlitePreferenceStoreTest, SaveFailsWhileAnotherConnectionHoldsTheLockAndKeepsItsChanges)
{
    auto store = Open();
    store->SetString("k", "v");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(File.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Takes the write lock, so the store can't commit until the rollback below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Past the busy wait: the save gives up and says so.
    std::vector<std::string> errors;
    Log::SetListener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    // Starting the save succeeds; the failure only appears when the result is polled.
    ASSERT_TRUE(store->SaveInBackground());
    PreferenceStore::SaveOutcome outcome = PreferenceStore::SaveOutcome::Running;
    // Polls without a pause until the writer has given up waiting for the lock.
    while (outcome == PreferenceStore::SaveOutcome::Running) {
        outcome = store->PollBackgroundSave();
    }
    EXPECT_EQ(outcome, PreferenceStore::SaveOutcome::Failed);
    EXPECT_TRUE(store->LastSaveFailed());
    EXPECT_TRUE(store->HasUnsavedChanges());
    // One line for the failed save, however often it was polled.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Cannot save the preferences to '" + File.string() + "'"), std::string::npos) << errors[0];

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(store->Save()) << "the changes of the failed save are retried";
    EXPECT_FALSE(store->LastSaveFailed());
    EXPECT_EQ(Rows(), (std::map<std::string, std::string>{{"k", "v"}}));
}

TEST_F(SqlitePreferenceStoreTest, SymbolicLinksAreRefusedAndTheirTargetsLeftAlone)
{
    const std::filesystem::path target = Directory.Path() / "elsewhere";
    // The database file itself, then the two files SQLite keeps beside it in write-ahead mode.
    for (const std::string linked : {"", "-wal", "-shm"}) {
        // Clears the link and the store of the round before.
        std::filesystem::remove_all(Directory.Path());
        std::filesystem::create_directories(Directory.Path());
        if (!linked.empty()) {
            // The temporary store closes at the end of this statement. create_symlink fails on a
            // name that exists, so the side file must be gone by then.
            Open()->SetString("made", "before"); // a real store, with a link beside it
        }
        std::filesystem::create_symlink(target, File.string() + linked);
        std::string error;
        EXPECT_EQ(OpenSqlitePreferenceStore(File, error), nullptr) << linked;
        EXPECT_NE(error.find("is a symbolic link"), std::string::npos) << error;
        // The test never creates the target, so its absence shows that nothing was created through
        // the link.
        EXPECT_FALSE(std::filesystem::exists(target)) << linked;
    }
}

TEST_F(SqlitePreferenceStoreTest, StoreFilesOpenToOthersAreTightened)
{
    Open()->SetString("k", "v");
    for (const std::string suffix : {"", "-wal"}) {
        // Appending nothing creates a missing -wal file and leaves the content of an existing file
        // as it is.
        std::ofstream(File.string() + suffix, std::ios::app).close();
        std::filesystem::permissions(File.string() + suffix, std::filesystem::perms(0644));
    }
    // Kept open during the checks, since SQLite normally removes the -wal file when the last
    // connection closes.
    auto store = Open();
    for (const std::string suffix : {"", "-wal"}) {
        struct stat info {};
        ASSERT_EQ(::stat((File.string() + suffix).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << suffix;
    }
}

} // namespace
} // namespace eng::test
