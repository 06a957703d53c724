#pragma once
// Delivers the event outbox to an OpenTelemetry collector: OTLP/HTTP with JSON encoding,
// `POST <url>/v1/logs`, one log record per event (the event's name as its body; its parameters,
// `service`, `session` and `outbox_id` as attributes, and `value` where the event has one).
//
// A thread of its own reads the oldest rows in batches, posts them, and deletes them only after a
// 2xx answer, so a run killed mid-post loses nothing and a receiver may see a batch twice (it can
// drop repeats by `outbox_id`). A failed post is tried again after 1, 2, 4 ... seconds, at most a
// minute apart. Rows an earlier run left are sent first. Nothing is posted while delivery is not
// allowed (the player's consent), which is the program's to say, from the main thread.

#include "engine/services/DeferredLog.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace eng {

class OutboxDatabase;

struct OtlpSenderSettings {
    /// The collector's base URL ("http://127.0.0.1:4318"); records go to URL/v1/logs.
    std::string Url;
    /// The resource attribute `service.name` of every post: the program's name.
    std::string ResourceName;
    /// Events per post at most.
    int BatchSize = 256;
    /// The wait after the first failure in a row; it doubles with each further one.
    std::chrono::milliseconds FirstRetryDelay{1000};
    /// The longest wait between tries.
    std::chrono::milliseconds LongestRetryDelay{60000};
    /// How long one post may take before it counts as failed.
    std::chrono::milliseconds RequestTimeout{10000};
};

class OtlpLogSender {
public:
    /// The path a post goes to, under the collector's URL.
    static constexpr std::string_view LogsPath = "/v1/logs";

    /// Opens the outbox at `outbox` (a connection of the sender's own) and starts the thread, with
    /// delivery not yet allowed. Null with `error` set when the outbox cannot be opened.
    static std::unique_ptr<OtlpLogSender> Start(const std::filesystem::path& outbox, OtlpSenderSettings settings,
                                                std::string& error);
    /// Ends the thread at once: a post in flight is abandoned and its rows stay for the next run.
    ~OtlpLogSender();
    OtlpLogSender(const OtlpLogSender&) = delete;
    OtlpLogSender& operator=(const OtlpLogSender&) = delete;

    /// Main thread: whether events may leave the machine. Allowing it sends what is waiting.
    void SetDeliveryAllowed(bool allowed);
    /// Any thread: new rows are in the outbox (the outbox's written handler calls it).
    void Wake();
    /// Main thread, at the end of a run: blocks until the outbox is empty or `limit` has passed,
    /// trying at once whatever the back-off says. Returns at once, false, while delivery is not
    /// allowed; true when everything was delivered.
    bool DeliverRemaining(std::chrono::milliseconds limit);
    /// Main thread: writes the sender's warnings to the log.
    void Poll();

    /// Times the thread has looked at the outbox while delivery was allowed.
    std::uint64_t Passes() const;
    /// Events delivered (answered 2xx and deleted) since the start.
    std::int64_t DeliveredCount() const { return _delivered.load(); }
    /// Where the posts go.
    const std::string& Endpoint() const { return _endpoint; }

private:
    enum class Outcome { Empty, Sent, Failed };

    explicit OtlpLogSender(OtlpSenderSettings settings);
    void Run();
    /// Thread: reads one batch, posts it and deletes it once accepted.
    Outcome SendBatch(std::string& failure);
    /// Thread: posts `body`; true on a 2xx answer, else false with `failure` set.
    bool Post(const std::string& body, std::string& failure);

    OtlpSenderSettings _settings;
    std::string _endpoint;
    std::unique_ptr<OutboxDatabase> _db;
    DeferredLog _log;
    std::atomic<std::int64_t> _delivered{0};
    std::atomic<bool> _abort{false}; ///< ends a post in flight (the destructor)

    mutable std::mutex _mutex;
    std::condition_variable _wake;     ///< the thread waits on it
    std::condition_variable _progress; ///< `DeliverRemaining` waits on it
    bool _allowed = false;
    bool _wakePending = true; ///< rows may be waiting (earlier runs' rows at the start)
    bool _stopping = false;
    bool _hurry = false; ///< `DeliverRemaining` is waiting: no back-off
    std::chrono::steady_clock::time_point _nextAttempt{};
    std::chrono::milliseconds _retryDelay{0};
    std::uint64_t _passes = 0;
    std::uint64_t _requests = 0;      ///< `DeliverRemaining` calls so far
    std::uint64_t _emptyRequests = 0; ///< the last of them that a pass found the outbox empty for
    bool _failing = false;            ///< the last post failed (said once per streak)
    std::thread _thread;              // last: it starts once everything above exists
};

} // namespace eng
