/*
 * Opens one SQLite connection to an outbox file and turns rows of its events table into
 * OutboxEvent values. Open first readies the files' permissions, then connects, then runs the
 * setup statements through Execute; a failure at any step ends it with a message built from the
 * path and the reason. ReadOutboxEvents goes its own way with a short-lived read-only connection,
 * sharing only the row layout and ReadRow with the class.
 */
#include "engine/services/OutboxDatabase.h"

#include "engine/platform/PrivateStoreFiles.h"
#include "engine/platform/SqliteColumn.h"

#include <fmt/format.h>

namespace eng {
namespace {

// IF NOT EXISTS leaves an existing table as it is, so changing the columns here does not change
// files already on disk.
constexpr const char* CreateEventsSql =
    "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY AUTOINCREMENT, service TEXT NOT NULL, "
    "name TEXT NOT NULL, params TEXT NOT NULL, value REAL, time TEXT NOT NULL, session INTEGER NOT NULL)";
// The column order here is what ReadRow's indexes 0 to 6 rely on; change both together.
constexpr const char* SelectAllSql = "SELECT id, service, name, params, value, time, session FROM events ORDER BY id";

// How long a statement waits for the other connection's write lock.
constexpr int BusyTimeoutMs = 2000;

} // namespace

OutboxDatabase::~OutboxDatabase()
{
    // close_v2 waits for statements still prepared on the connection (their owners finalize them).
    sqlite3_close_v2(_db);
}

bool OutboxDatabase::Open(const std::filesystem::path& path, std::string& error, std::vector<std::string>& notes)
{
    // Set before the first step that can fail, because each error message below quotes it.
    _path = path.string();
    std::string reason;
    const bool ready =
        ReadyPrivateStoreFiles(path, false, reason, [&](const std::string& name, mode_t before, mode_t after) {
            notes.push_back(
                fmt::format("The event outbox file '{}' could be read by other users (mode {:o}); it is now {:o}", name,
                            before, after));
        });
    if (!ready) {
        error = fmt::format("Cannot open the event outbox '{}': {}", _path, reason);
        return false;
    }
    // Without SQLITE_OPEN_CREATE SQLite does not make a missing file itself, so it must exist with
    // its private mode before this point. NOMUTEX drops the connection's own lock, which is why
    // two threads must not use it at once.
    constexpr int Flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(path.c_str(), &_db, Flags, nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails; it holds the message and stays in
        // _db for the destructor to close. It is null only when memory for it ran out.
        error = fmt::format("Cannot open the event outbox '{}': {}", _path,
                            _db != nullptr ? sqlite3_errmsg(_db) : "out of memory");
        return false;
    }
    sqlite3_extended_result_codes(_db, 1);
    // Set before the setup statements, since these too may meet a lock held by the other
    // connection.
    sqlite3_busy_timeout(_db, BusyTimeoutMs);
    // NORMAL in WAL mode: a killed process loses no committed event; only a power cut may lose
    // the last commits, which for analytics is a fair price for not syncing every batch.
    if (!Execute("PRAGMA journal_mode=WAL") || !Execute("PRAGMA synchronous=NORMAL") || !Execute(CreateEventsSql)) {
        error = fmt::format("Cannot open the event outbox '{}': {}", _path, LastError());
        return false;
    }
    return true;
}

bool OutboxDatabase::Execute(const char* sql) const
{
    OutboxStatement statement;
    if (!statement.Prepare(_db, sql)) {
        return false;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement.Get())) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE;
}

std::string OutboxDatabase::LastError() const
{
    return _db != nullptr ? sqlite3_errmsg(_db) : "not open";
}

// The last sqlite3_step on the statement must have returned SQLITE_ROW.
OutboxEvent OutboxDatabase::ReadRow(sqlite3_stmt* statement)
{
    OutboxEvent event;
    event.Id = sqlite3_column_int64(statement, 0);
    event.Service = ColumnText(statement, 1);
    event.Name = ColumnText(statement, 2);
    event.Params = ColumnText(statement, 3);
    // sqlite3_column_double gives 0.0 for NULL, so the type is checked to keep "no value" apart
    // from a real 0.
    if (sqlite3_column_type(statement, 4) != SQLITE_NULL) {
        event.Value = sqlite3_column_double(statement, 4);
    }
    event.Time = ColumnText(statement, 5);
    event.Session = sqlite3_column_int64(statement, 6);
    return event;
}

std::vector<OutboxEvent> ReadOutboxEvents(const std::filesystem::path& path, std::string& error)
{
    std::vector<OutboxEvent> events;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = fmt::format("Cannot read the event outbox '{}': {}", path.string(),
                            db != nullptr ? sqlite3_errmsg(db) : "out of memory");
        // A failed open may still leave a handle to release; closing null does nothing.
        sqlite3_close_v2(db);
        return events;
    }
    {
        // The inner block finalizes the statement before the connection is closed below.
        OutboxStatement select;
        if (!select.Prepare(db, SelectAllSql)) {
            error = fmt::format("Cannot read the event outbox '{}': {}", path.string(), sqlite3_errmsg(db));
        } else {
            while (sqlite3_step(select.Get()) == SQLITE_ROW) {
                events.push_back(OutboxDatabase::ReadRow(select.Get()));
            }
        }
    }
    sqlite3_close_v2(db);
    return events;
}

} // namespace eng
