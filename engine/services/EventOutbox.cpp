/*
 * Passes events from the thread that adds them to an SQLite table, through two swapped vectors and
 * one writer thread. Callers fill `_filling` under `_mutex`; the writer swaps it with `_writing`,
 * releases the lock and commits the batch, so adding an event does not wait for the disk. The
 * destructor lets the writer empty the queue and joins it before releasing the statements. What
 * the writer has to report goes through `_log` and reaches the engine's log in `Poll`.
 */
#include "engine/services/EventOutbox.h"

#include "engine/services/OutboxDatabase.h"

#include <fmt/format.h>

#include <cassert>
#include <ctime>
#include <utility>

namespace eng {
namespace {

constexpr const char* CreateStateSql =
    "CREATE TABLE IF NOT EXISTS outbox_state(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
// The first run inserts 1; in a later run the key exists and the conflict branch raises it, for
// example from 4 to 5. `Start` runs this before `SessionSql`, so it reads the raised number.
constexpr const char* NextSessionSql = "INSERT INTO outbox_state(key, value) VALUES('session', 1) "
                                       "ON CONFLICT(key) DO UPDATE SET value = value + 1";
constexpr const char* SessionSql = "SELECT value FROM outbox_state WHERE key = 'session'";
constexpr const char* InsertSql =
    "INSERT INTO events(service, name, params, value, time, session) VALUES(?1, ?2, ?3, ?4, ?5, ?6)";
// Keeps the newest `capacity` ids: ids only rise, so these are the newest rows.
constexpr const char* TrimSql = "DELETE FROM events WHERE id <= (SELECT max(id) FROM events) - ?1";

/// Appends `text` as a JSON string, quotes included.
void AppendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned>(c));
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

/// "2026-12-26T00:50:03.123Z" for milliseconds since the Unix epoch.
std::string IsoTime(std::int64_t unixMilliseconds)
{
    // 1500 ms splits into 1 second and a remainder of 500, giving 1970-01-01T00:00:01.500Z. The
    // sender's `UnixNanoseconds` parses this layout, so the two must change together.
    const std::time_t seconds = static_cast<std::time_t>(unixMilliseconds / 1000);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, unixMilliseconds % 1000);
}

} // namespace

std::unique_ptr<EventOutbox> EventOutbox::Open(const std::filesystem::path& path, std::string& error,
                                               std::int64_t capacity)
{
    assert(capacity > 0 && "an outbox must be able to keep at least one event");
    std::unique_ptr<EventOutbox> outbox(new EventOutbox(path, capacity));
    if (!outbox->Start(error)) {
        return nullptr;
    }
    return outbox;
}

EventOutbox::EventOutbox(std::filesystem::path path, std::int64_t capacity)
    : _path(std::move(path)),
      _capacity(capacity),
      _db(std::make_unique<OutboxDatabase>()),
      _insert(std::make_unique<OutboxStatement>()),
      _trim(std::make_unique<OutboxStatement>())
{}

bool EventOutbox::Start(std::string& error)
{
    std::vector<std::string> notes;
    const bool opened = _db->Open(_path, error, notes);
    for (const std::string& note : notes) {
        Log::Warning("{}", note);
    }
    if (!opened) {
        return false;
    }
    OutboxStatement session;
    if (!_db->Execute(CreateStateSql) || !_db->Execute(NextSessionSql) || !session.Prepare(_db->Handle(), SessionSql) ||
        sqlite3_step(session.Get()) != SQLITE_ROW || !_insert->Prepare(_db->Handle(), InsertSql) ||
        !_trim->Prepare(_db->Handle(), TrimSql)) {
        error = fmt::format("Cannot open the event outbox '{}': {}", _path.string(), _db->LastError());
        return false;
    }
    _session = sqlite3_column_int64(session.Get(), 0);
    // From here on the connection belongs to the writer thread.
    _thread = std::thread([this] { Run(); });
    return true;
}

EventOutbox::~EventOutbox()
{
    if (_thread.joinable()) {
        {
            // Set under the lock so the writer cannot miss it between testing its condition and
            // falling asleep. `Run` returns only once the queue is empty, so the join also waits
            // for the last batch.
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        _thread.join();
    }
    Poll();
    if (DroppedCount() > 0) {
        Log::Warning("The event outbox '{}' dropped {} event(s) this run ({} of the oldest to stay within {} events, "
                     "{} that found the queue full)",
                     _path.string(), DroppedCount(), _droppedRows.load(), _capacity, _droppedQueued.load());
    }
    // The statements go before the connection that made them.
    _insert.reset();
    _trim.reset();
}

void EventOutbox::Add(std::string_view service, std::string_view name, const EventParameters* parameters,
                      std::optional<double> value)
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::lock_guard lock(_mutex);
    // `_filled` counts the waiting events alone, so up to 8192 can wait while a batch of up to
    // 8192 more is being written.
    if (_filled == QueueCapacity) {
        ++_droppedQueued;
        if (!std::exchange(_queueFullWarned, true)) {
            _log.Post(LogLevel::Warning,
                      fmt::format("The event outbox '{}' cannot keep up: {} events wait for the disk, so new ones are "
                                  "dropped until it catches up",
                                  _path.string(), QueueCapacity));
        }
        return;
    }
    if (_filled == _filling.size()) {
        _filling.emplace_back();
    }
    Pending& slot = _filling[_filled++];
    slot.Service.assign(service);
    slot.Name.assign(name);
    slot.Params.assign(1, '{');
    if (parameters != nullptr) {
        for (const auto& [key, text] : *parameters) {
            // More than the opening brace means a pair is already there. Two parameters give
            // {"mode":"hard","level":"3"}, none give {}.
            if (slot.Params.size() > 1) {
                slot.Params += ',';
            }
            AppendJsonString(slot.Params, key);
            slot.Params += ':';
            AppendJsonString(slot.Params, text);
        }
    }
    slot.Params += '}';
    slot.Value = value;
    slot.UnixMilliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    // Dropped events returned above and are not counted, so `WaitUntilWritten` does not wait for
    // them.
    ++_added;
    // The writer sleeps until a batch begins; the rest of the batch waits for its delay.
    if (_filled == 1) {
        _wake.notify_one();
    }
}

void EventOutbox::Flush()
{
    {
        const std::lock_guard lock(_mutex);
        // A flush with nothing queued must not hurry the next batch along.
        _flushRequested = _filled > 0;
    }
    _wake.notify_one();
}

void EventOutbox::WaitUntilWritten()
{
    std::unique_lock lock(_mutex);
    // Batches are handled in the order they were queued, so two counters are enough: with 10 added
    // and 7 handled, the wait ends when `_handled` reaches 10, whatever is added meanwhile.
    const std::uint64_t target = _added;
    _flushRequested = _filled > 0;
    _wake.notify_one();
    _progress.wait(lock, [&] { return _handled >= target || !_thread.joinable(); });
}

void EventOutbox::SetWrittenHandler(std::function<void()> handler)
{
    const std::lock_guard lock(_mutex);
    _written = std::move(handler);
}

void EventOutbox::Poll()
{
    _log.Deliver();
}

void EventOutbox::Run()
{
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _filled > 0 || _stopping; });
        if (_filled == 0) {
            return; // stopping, and nothing is left to write
        }
        // The condition is tested before the sleep, so a queue that reached 4096 of its 8192
        // events during the last write is taken without the delay.
        _wake.wait_for(lock, BatchDelay,
                       [this] { return _flushRequested || _stopping || _filled * 2 >= QueueCapacity; });
        // After the swap the batch is the writer's alone and needs no lock, while callers reuse
        // the slots of the batch before.
        std::swap(_filling, _writing);
        const std::size_t count = std::exchange(_filled, 0);
        _flushRequested = false;
        // Copied under the lock and called without it, so a handler may call back into the outbox.
        const std::function<void()> written = _written;
        lock.unlock();
        // Boundary of the thread: nothing may leave it (an allocation failing mid-batch).
        bool committed = false;
        try {
            committed = WriteBatch(count);
        } catch (...) {
            _log.Post(LogLevel::Error, fmt::format("Cannot write {} event(s) to the event outbox '{}': out of memory",
                                                   count, _path.string()));
        }
        if (committed && written) {
            written();
        }
        lock.lock();
        // Failed batches count too, or `WaitUntilWritten` would wait for them for ever.
        _handled += count;
        _progress.notify_all();
    }
}

bool EventOutbox::WriteBatch(std::size_t count)
{
    const auto fail = [&] {
        _log.Post(LogLevel::Error, fmt::format("Cannot write {} event(s) to the event outbox '{}': {}; they are lost",
                                               count, _path.string(), _db->LastError()));
        // Autocommit is off only inside a transaction, so nothing is rolled back when BEGIN itself
        // failed or SQLite has already undone the transaction. The message above is built first
        // because the rollback could replace the error text.
        if (sqlite3_get_autocommit(_db->Handle()) == 0) {
            _db->Execute("ROLLBACK");
        }
        return false;
    };
    // IMMEDIATE takes the write lock at once, so a conflict with another connection shows here and
    // not after some inserts.
    if (!_db->Execute("BEGIN IMMEDIATE")) {
        return fail();
    }
    for (std::size_t i = 0; i < count; ++i) {
        const Pending& event = _writing[i];
        const std::string time = IsoTime(event.UnixMilliseconds);
        _insert->BindText(1, event.Service);
        _insert->BindText(2, event.Name);
        _insert->BindText(3, event.Params);
        _insert->BindValue(4, event.Value);
        _insert->BindText(5, time);
        _insert->BindInt(6, _session);
        if (!_insert->Run()) {
            return fail();
        }
    }
    // With a capacity of 3 and a newest id of 10, rows up to 7 go and 8, 9 and 10 stay. Sharing
    // the transaction with the inserts means no reader sees the table over its capacity.
    _trim->BindInt(1, _capacity);
    if (!_trim->Run()) {
        return fail();
    }
    // Read right after the trim, because SQLite reports the latest insert, update or delete. It
    // joins the total only after the commit, since a rollback brings the rows back.
    const int trimmed = sqlite3_changes(_db->Handle());
    if (!_db->Execute("COMMIT")) {
        return fail();
    }
    if (trimmed > 0) {
        _droppedRows += trimmed;
        if (!std::exchange(_trimWarned, true)) {
            _log.Post(LogLevel::Warning,
                      fmt::format("The event outbox '{}' is full ({} events not yet delivered): the oldest are "
                                  "dropped to make room, and the count is logged when the run ends",
                                  _path.string(), _capacity));
        }
    }
    return true;
}

} // namespace eng
