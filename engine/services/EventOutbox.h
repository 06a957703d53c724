#pragma once
// The durable outbox of the game's events: `analytics.sqlite3` in the data directory, one row per
// event (see OutboxDatabase.h for the table). The main thread only queues an event, in memory
// slots whose text buffers are reused, so in steady state adding an event takes a lock and copies
// a few short strings, and never waits for the disk; a writer thread of its own moves the queue to
// the table in one transaction per batch, a moment after the first event of a batch or at once
// when asked (`Flush`).
//
// Both the queue and the table are bounded. Past `Capacity` rows the oldest are deleted as new ones
// come (one warning, and the count in the log when the outbox closes); a queue the disk cannot keep
// up with drops new events instead (one warning, counted the same way), so memory stays bounded too.
//
//     auto outbox = EventOutbox::Open(dataDir / EventOutbox::FileName, error);
//     outbox->Add("analytics", "level_start", &parameters, std::nullopt);
//     outbox->Flush();

#include "engine/services/AnalyticsServices.h"
#include "engine/services/DeferredLog.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace eng {

class OutboxDatabase;
class OutboxStatement;

class EventOutbox {
public:
    /// The outbox's file name inside the data directory.
    static constexpr std::string_view FileName = "analytics.sqlite3";
    /// Rows the table keeps at most.
    static constexpr std::int64_t DefaultCapacity = 100000;
    /// Events the queue holds at most while the writer is busy.
    static constexpr std::size_t QueueCapacity = 8192;
    /// How long a batch waits for more events before it is written (unless flushed).
    static constexpr std::chrono::milliseconds BatchDelay{250};

    /// Opens the outbox at `path` (created owner-only when missing), starts a new session (one more
    /// than the last run's) and starts the writer. Null with `error` set when the file cannot be
    /// used (see `OutboxDatabase::Open`); the file is then left as it is.
    static std::unique_ptr<EventOutbox> Open(const std::filesystem::path& path, std::string& error,
                                             std::int64_t capacity = DefaultCapacity);
    /// Writes what is still queued, ends the writer and logs what was dropped, if anything.
    ~EventOutbox();
    EventOutbox(const EventOutbox&) = delete;
    EventOutbox& operator=(const EventOutbox&) = delete;

    /// Main thread: queues one event of `service`, its parameters (null: none) as a JSON object in
    /// their order, `value` (none: NULL) and the current time. Returns at once.
    void Add(std::string_view service, std::string_view name, const EventParameters* parameters,
             std::optional<double> value);
    /// Asks the writer to write the queue now instead of after `BatchDelay`; returns at once.
    void Flush();
    /// Blocks until every event queued before the call is in the table (or failed to get there,
    /// logged). For the end of a run and for tests.
    void WaitUntilWritten();
    /// Called on the writer thread after each batch is committed (a sender wakes on it). Set it
    /// before the first event is added and keep it callable until the outbox goes.
    void SetWrittenHandler(std::function<void()> handler);
    /// Main thread: writes the writer's warnings to the log.
    void Poll();

    /// This run's session number (the first run's is 1).
    std::int64_t Session() const { return _session; }
    std::int64_t Capacity() const { return _capacity; }
    /// Events dropped so far: the oldest rows deleted past the capacity, and new events that found
    /// the queue full.
    std::int64_t DroppedCount() const { return _droppedRows.load() + _droppedQueued.load(); }
    const std::filesystem::path& Path() const { return _path; }

private:
    /// One queued event; the strings keep their capacity from one use to the next.
    struct Pending {
        std::string Service;
        std::string Name;
        std::string Params;
        std::optional<double> Value;
        std::int64_t UnixMilliseconds = 0;
    };

    EventOutbox(std::filesystem::path path, std::int64_t capacity);
    bool Start(std::string& error);
    void Run();
    /// Writer thread: one transaction for `count` events of `_writing`; false after posting why not.
    bool WriteBatch(std::size_t count);

    std::filesystem::path _path;
    std::int64_t _capacity;
    std::int64_t _session = 0;
    std::unique_ptr<OutboxDatabase> _db;
    std::unique_ptr<OutboxStatement> _insert;
    std::unique_ptr<OutboxStatement> _trim;
    std::function<void()> _written;
    DeferredLog _log;

    std::mutex _mutex;
    std::condition_variable _wake;     ///< the writer waits on it for events, a flush or the end
    std::condition_variable _progress; ///< `WaitUntilWritten` waits on it
    std::vector<Pending> _filling;     ///< under `_mutex`: the first `_filled` slots are queued
    std::size_t _filled = 0;
    std::vector<Pending> _writing; ///< the writer's: the batch being written
    std::uint64_t _added = 0;      ///< under `_mutex`: events queued since the start
    std::uint64_t _handled = 0;    ///< under `_mutex`: of those, written or failed
    bool _flushRequested = false;
    bool _stopping = false;
    bool _queueFullWarned = false;
    bool _trimWarned = false;
    std::atomic<std::int64_t> _droppedRows{0};
    std::atomic<std::int64_t> _droppedQueued{0};
    std::thread _thread; // last: it starts once everything above exists
};

} // namespace eng
