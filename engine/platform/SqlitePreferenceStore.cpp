#include "engine/platform/SqlitePreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/platform/PrivateStoreFiles.h"
#include "engine/platform/SqliteColumn.h"

#include <fmt/format.h>
#include <sqlite3.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {
namespace {

// Every statement is constant text; keys and values only ever travel as bound parameters.
constexpr const char* CreateTableSql = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)";
constexpr const char* SelectAllSql = "SELECT key, value FROM prefs";
constexpr const char* UpsertSql =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* DeleteSql = "DELETE FROM prefs WHERE key = ?1";
// IMMEDIATE takes the write lock at once, so a save never fails halfway for want of it.
constexpr const char* BeginSql = "BEGIN IMMEDIATE";
constexpr const char* CommitSql = "COMMIT";
constexpr const char* RollbackSql = "ROLLBACK";

// How long a save waits for another process that holds the file's write lock.
constexpr int BusyTimeoutMs = 2000;

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(_stmt); }

    bool Prepare(sqlite3* db, const char* sql) { return sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) == SQLITE_OK; }
    sqlite3_stmt* Get() const { return _stmt; }

    void BindText(int index, std::string_view text)
    {
        sqlite3_bind_text64(_stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }

    /// Runs a statement that returns no rows; true when it completed.
    bool Run()
    {
        const int rc = sqlite3_step(_stmt);
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
        return rc == SQLITE_DONE;
    }

private:
    sqlite3_stmt* _stmt = nullptr;
};

/// Runs a constant statement once and hands back its first text column, if it returned a row.
bool RunOnce(sqlite3* db, const char* sql, std::string* firstColumn = nullptr)
{
    Statement statement;
    if (!statement.Prepare(db, sql)) {
        return false;
    }
    const int rc = sqlite3_step(statement.Get());
    if (rc == SQLITE_ROW && firstColumn != nullptr) {
        *firstColumn = ColumnText(statement.Get(), 0);
    }
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

class SqlitePreferenceStore final : public PreferenceStore {
public:
    SqlitePreferenceStore(sqlite3* db, std::string path) : _db(db), _path(std::move(path)) {}
    ~SqlitePreferenceStore() override
    {
        // The writer uses the connection until it ends; close_v2 then lets the connection close
        // once the statement members below are finalized.
        StopBackgroundWriter();
        sqlite3_close_v2(_db);
    }

    /// Sets the connection up and reads the table; false with `error` set when it cannot.
    bool Open(std::string& error)
    {
        sqlite3_extended_result_codes(_db, 1);
        sqlite3_busy_timeout(_db, BusyTimeoutMs);
        // A store that cannot be written keeps its journal mode and must hold the table already.
        const bool readOnly = sqlite3_db_readonly(_db, "main") == 1;
        std::string journalMode;
        if (!readOnly && !RunOnce(_db, "PRAGMA journal_mode=WAL", &journalMode)) {
            return Fail(error);
        }
        if (!readOnly && journalMode != "wal") {
            Log::Warning("The preference store '{}' runs in journal mode '{}' instead of WAL", _path, journalMode);
        }
        // FULL makes each commit reach the disk before the save returns.
        if (!RunOnce(_db, "PRAGMA synchronous=FULL") || (!readOnly && !RunOnce(_db, CreateTableSql))) {
            return Fail(error);
        }
        Statement select;
        if (!select.Prepare(_db, SelectAllSql)) {
            return Fail(error);
        }
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(select.Get())) == SQLITE_ROW) {
            if (sqlite3_column_type(select.Get(), 0) != SQLITE_NULL) {
                LoadEntry(ColumnText(select.Get(), 0), ColumnText(select.Get(), 1));
            }
        }
        if (rc != SQLITE_DONE) {
            return Fail(error);
        }
        if (!_upsert.Prepare(_db, UpsertSql) || !_delete.Prepare(_db, DeleteSql) || !_begin.Prepare(_db, BeginSql) ||
            !_commit.Prepare(_db, CommitSql) || !_rollback.Prepare(_db, RollbackSql)) {
            return Fail(error);
        }
        if (readOnly) {
            Log::Warning("The preference store '{}' is read-only: it is read, but nothing can be saved to it", _path);
        }
#ifndef __EMSCRIPTEN__
        // From here on the connection belongs to the writer thread: saves never wait on the disk.
        // The browser build has no threads, and its file is in memory: it commits at once.
        UseBackgroundWriter();
#endif
        return true;
    }

protected:
    bool Commit(std::span<const Change> changes, std::string& error) override
    {
        if (changes.empty()) {
            return true;
        }
        if (!_begin.Run()) {
            return SaveFailed(error);
        }
        for (const Change& change : changes) {
            Statement& statement = change.Value != nullptr ? _upsert : _delete;
            statement.BindText(1, change.Key);
            if (change.Value != nullptr) {
                statement.BindText(2, *change.Value);
            }
            if (!statement.Run()) {
                return RollBack(error);
            }
        }
        if (!_commit.Run()) {
            return RollBack(error);
        }
#ifdef __EMSCRIPTEN__
        // In the browser the file lives in the page's memory: the page copies it to the browser's
        // lasting storage now (see app/web/pre.js).
        EM_ASM({
            if (Module.sightrunFilesSaved) {
                Module.sightrunFilesSaved();
            }
        });
#endif
        return true;
    }

private:
    bool Fail(std::string& error) const
    {
        error = fmt::format("Cannot open the preference store '{}': {}", _path, sqlite3_errmsg(_db));
        return false;
    }

    bool SaveFailed(std::string& error) const
    {
        error = fmt::format("Cannot save the preferences to '{}': {}", _path, sqlite3_errmsg(_db));
        return false;
    }

    bool RollBack(std::string& error)
    {
        const bool failed = SaveFailed(error);
        if (sqlite3_get_autocommit(_db) == 0) {
            _rollback.Run();
        }
        return failed;
    }

    sqlite3* _db;
    std::string _path;
    Statement _upsert;
    Statement _delete;
    Statement _begin;
    Statement _commit;
    Statement _rollback;
};

} // namespace

std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::filesystem::path& path, std::string& error)
{
    std::string reason;
    const bool ready =
        ReadyPrivateStoreFiles(path, true, reason, [](const std::string& name, mode_t before, mode_t after) {
            Log::Warning("The preference file '{}' could be read by other users (mode {:o}); it is now {:o}", name,
                         before, after);
        });
    if (!ready) {
        error = fmt::format("Cannot open the preference store '{}': {}", path.string(), reason);
        return nullptr;
    }
    sqlite3* db = nullptr;
    // A store that cannot be written is opened read-only by SQLite itself: the game reads the
    // progress, and its saves fail (and are reported) instead of the game refusing to start.
    constexpr int Flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(path.c_str(), &db, Flags, nullptr) != SQLITE_OK) {
        error = fmt::format("Cannot open the preference store '{}': {}", path.string(),
                            db != nullptr ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close_v2(db);
        return nullptr;
    }
    auto store = std::make_unique<SqlitePreferenceStore>(db, path.string());
    if (!store->Open(error)) {
        return nullptr;
    }
    return store;
}

} // namespace eng
