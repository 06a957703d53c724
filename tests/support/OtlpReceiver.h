#pragma once
// A small OpenTelemetry logs receiver for tests: HTTP/1.1 on 127.0.0.1, `POST /v1/logs` with the
// JSON encoding. It keeps every log record of the posts it accepts, can answer with an error
// status or after a delay instead, and can be stopped and started again on the same port (a
// collector going down and coming back).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace sightrun::test {

class OtlpReceiver {
public:
    /// One log record: its body and its attributes in order, each value as text.
    struct Record {
        std::string Body;
        std::vector<std::pair<std::string, std::string>> Attributes;
        /// The value of attribute `key`, empty when it has none.
        std::string Attribute(const std::string& key) const;
    };

    /// Starts listening on an ephemeral port of 127.0.0.1.
    OtlpReceiver();
    ~OtlpReceiver();
    OtlpReceiver(const OtlpReceiver&) = delete;
    OtlpReceiver& operator=(const OtlpReceiver&) = delete;

    /// Stops listening: posts then fail to connect. What was received is kept.
    void Stop();
    /// Listens again on the same port.
    void Start();

    /// "http://127.0.0.1:PORT", the collector's base URL.
    std::string Url() const;
    /// The status later posts are answered with (200 at first); records are kept only on 2xx.
    void SetStatus(int status);
    /// How long later posts wait before they are answered.
    void SetDelay(std::chrono::milliseconds delay);

    /// The records of accepted posts, in arrival order (repeats included).
    std::vector<Record> Records() const;
    /// Posts answered so far, accepted or not.
    int Posts() const;
    /// The distinct `outbox_id` attributes of the accepted records.
    std::set<std::int64_t> OutboxIds() const;
    /// Waits until `count` records have been accepted or `timeout` has passed; true in the first case.
    bool WaitForRecords(std::size_t count, std::chrono::milliseconds timeout) const;
    /// Waits until `count` posts have been answered or `timeout` has passed.
    bool WaitForPosts(int count, std::chrono::milliseconds timeout) const;

private:
    void Serve();
    void Answer(int client);

    int _port = 0;
    int _listener = -1;
    std::atomic<bool> _stopping{false};
    std::thread _thread;

    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    std::vector<Record> _records;
    int _posts = 0;
    int _status = 200;
    std::chrono::milliseconds _delay{0};
};

} // namespace sightrun::test
