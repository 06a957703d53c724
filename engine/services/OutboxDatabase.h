#pragma once
// The event outbox's SQLite file as its two users see it: the writer that appends events and the
// sender that reads the oldest and deletes what was delivered. Each opens a connection of its own
// (WAL lets one read while the other writes) and uses it on one thread only.
//
// The table:
//   events(id INTEGER PRIMARY KEY AUTOINCREMENT, service TEXT NOT NULL, name TEXT NOT NULL,
//          params TEXT NOT NULL, value REAL, time TEXT NOT NULL, session INTEGER NOT NULL)
// AUTOINCREMENT keeps ids rising for ever, also once every row has been delivered and deleted, so
// a receiver that drops repeats by id never takes a new event for one it has seen.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// One row of the outbox.
struct OutboxEvent {
    std::int64_t Id = 0;
    std::string Service; ///< "analytics", "attribution" or "social"
    std::string Name;
    std::string Params; ///< a compact JSON object of text values, in the order they were sent
    std::optional<double> Value;
    std::string Time; ///< UTC, ISO 8601 with milliseconds: "2026-12-26T00:50:03.123Z"
    std::int64_t Session = 0;
};

/// A prepared statement, finalized with the object.
class OutboxStatement {
public:
    OutboxStatement() = default;
    ~OutboxStatement() { sqlite3_finalize(_stmt); }
    OutboxStatement(const OutboxStatement&) = delete;
    OutboxStatement& operator=(const OutboxStatement&) = delete;

    bool Prepare(sqlite3* db, const char* sql) { return sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) == SQLITE_OK; }
    sqlite3_stmt* Get() const { return _stmt; }
    void BindText(int index, std::string_view text)
    {
        sqlite3_bind_text64(_stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    void BindInt(int index, std::int64_t value) { sqlite3_bind_int64(_stmt, index, value); }
    void BindValue(int index, std::optional<double> value)
    {
        if (value) {
            sqlite3_bind_double(_stmt, index, *value);
        } else {
            sqlite3_bind_null(_stmt, index);
        }
    }
    /// Runs a statement that returns no rows, then readies it for the next use; true when it completed.
    bool Run()
    {
        const int rc = sqlite3_step(_stmt);
        Reset();
        return rc == SQLITE_DONE;
    }
    void Reset()
    {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }

private:
    sqlite3_stmt* _stmt = nullptr;
};

/// One connection to an outbox file, closed with the object.
class OutboxDatabase {
public:
    OutboxDatabase() = default;
    ~OutboxDatabase();
    OutboxDatabase(const OutboxDatabase&) = delete;
    OutboxDatabase& operator=(const OutboxDatabase&) = delete;

    /// Opens the outbox at `path`, creating it (readable by its owner only) with its tables when
    /// missing, in WAL mode. An existing file open to other users is closed to them (with a
    /// warning in `notes`). False with `error` set when the file cannot be opened, is a symbolic
    /// link (or one of SQLite's files beside it is), or is not an outbox.
    bool Open(const std::filesystem::path& path, std::string& error, std::vector<std::string>& notes);

    sqlite3* Handle() const { return _db; }
    /// Runs a constant statement without parameters; true when it completed.
    bool Execute(const char* sql) const;
    /// The connection's last error, for messages.
    std::string LastError() const;
    const std::string& Path() const { return _path; }

    /// The row `statement` stands on (columns in the table's order).
    static OutboxEvent ReadRow(sqlite3_stmt* statement);

private:
    sqlite3* _db = nullptr;
    std::string _path;
};

/// Every row of the outbox at `path` in id order; empty with `error` set when it cannot be read.
std::vector<OutboxEvent> ReadOutboxEvents(const std::filesystem::path& path, std::string& error);

} // namespace eng
