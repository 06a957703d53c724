/*
 * Posts the outbox's rows as OTLP logs in JSON over HTTP, from a thread with its own database
 * connection. `Run` sleeps until delivery is allowed, a wake is pending and the back-off is over,
 * then makes one pass of `SendBatch`: read the oldest rows, post them, delete them. Rows are
 * deleted only after a 2xx answer, so a failed post leaves them for a later pass, and a failed
 * delete sends them again. Callers steer the thread through flags under `_mutex`, which is not
 * held during a pass; `_abort` is atomic because curl's callback reads it in mid-transfer.
 */
#include "engine/services/OtlpLogSender.h"

#include "engine/services/OutboxDatabase.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <utility>
#include <vector>

namespace eng {
namespace {

// The order by id is what makes the first and last row of a batch the bounds for `DeleteBatchSql`.
constexpr const char* SelectBatchSql =
    "SELECT id, service, name, params, value, time, session FROM events ORDER BY id LIMIT ?1";
// Ids only rise, so the batch read is exactly the rows between its first and last id.
constexpr const char* DeleteBatchSql = "DELETE FROM events WHERE id BETWEEN ?1 AND ?2";

// At the end of a run a failed post is tried again this soon, whatever the back-off says.
constexpr std::chrono::milliseconds HurriedRetryDelay{200};

// The OTLP severity of an informational record.
constexpr int SeverityInfo = 9;

nlohmann::json TextAttribute(std::string_view key, std::string_view value)
{
    return {{"key", key}, {"value", {{"stringValue", value}}}};
}

nlohmann::json IntAttribute(std::string_view key, std::int64_t value)
{
    // OTLP's JSON encoding writes 64-bit integers as decimal strings.
    return {{"key", key}, {"value", {{"intValue", std::to_string(value)}}}};
}

/// Nanoseconds since the Unix epoch of an outbox time ("2026-12-26T00:50:03.123Z"), as OTLP
/// writes it (a decimal string); "0" (unknown) for a time that cannot be read.
std::string UnixNanoseconds(const std::string& isoTime)
{
    std::tm utc{};
    int milliseconds = 0;
    if (std::sscanf(isoTime.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3dZ", &utc.tm_year, &utc.tm_mon, &utc.tm_mday,
                    &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &milliseconds) != 7) {
        return "0";
    }
    // A tm counts years from 1900 and months from 0. timegm reads the fields as UTC, where mktime
    // would apply the local time zone. 1970-01-01T00:00:01.500Z gives 1 second and 500 ms, so
    // "1500000000".
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    const std::int64_t seconds = ::timegm(&utc);
    return std::to_string((seconds * 1000 + milliseconds) * 1000000);
}

/// One OTLP log record for `event`.
nlohmann::json LogRecord(const OutboxEvent& event, const std::string& observed)
{
    nlohmann::json attributes = nlohmann::json::array();
    // The parameters in the order they were sent; the outbox wrote them, so they are an object of
    // texts, but a row edited by hand is still sent, with what can be read of it.
    const nlohmann::ordered_json params = nlohmann::ordered_json::parse(event.Params, nullptr, false);
    // With exceptions off, text that is not JSON parses to a discarded value, which is no object;
    // the record then goes out with just the attributes below.
    if (params.is_object()) {
        for (const auto& [key, value] : params.items()) {
            // A value that is not text is sent as its JSON, so the number 3 becomes "3".
            attributes.push_back(TextAttribute(key, value.is_string() ? value.get<std::string>() : value.dump()));
        }
    }
    attributes.push_back(TextAttribute("service", event.Service));
    attributes.push_back(IntAttribute("session", event.Session));
    attributes.push_back(IntAttribute("outbox_id", event.Id));
    if (event.Value) {
        attributes.push_back({{"key", "value"}, {"value", {{"doubleValue", *event.Value}}}});
    }
    return {{"timeUnixNano", UnixNanoseconds(event.Time)},
            {"observedTimeUnixNano", observed},
            {"severityNumber", SeverityInfo},
            {"severityText", "INFO"},
            {"body", {{"stringValue", event.Name}}},
            {"attributes", std::move(attributes)}};
}

// Without a write callback curl prints the answer to standard output. Returning any other count
// than the one offered would make curl fail the transfer.
std::size_t DiscardAnswer(char*, std::size_t size, std::size_t count, void*)
{
    return size * count;
}

// A result other than 0 makes curl end the transfer with an error, which `Post` reports as a
// failure, so the rows stay.
int CheckAbort(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<std::atomic<bool>*>(abort)->load() ? 1 : 0;
}

} // namespace

std::unique_ptr<OtlpLogSender> OtlpLogSender::Start(const std::filesystem::path& outbox, OtlpSenderSettings settings,
                                                    std::string& error)
{
    // curl's global setup has to precede its use and is shared by the whole process, so it runs
    // once however many senders start.
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<OtlpLogSender> sender(new OtlpLogSender(std::move(settings)));
    std::vector<std::string> notes;
    const bool opened = sender->_db->Open(outbox, error, notes);
    for (std::string& note : notes) {
        // Posted rather than logged, so they appear at the next `Poll`. If the open failed, the
        // destructor's `Poll` writes them as the sender goes.
        sender->_log.Post(LogLevel::Warning, std::move(note));
    }
    if (!opened) {
        return nullptr;
    }
    // The raw pointer stays valid for the thread's whole life, because the destructor joins the
    // thread before the members go.
    sender->_thread = std::thread([raw = sender.get()] { raw->Run(); });
    return sender;
}

OtlpLogSender::OtlpLogSender(OtlpSenderSettings settings)
    : _settings(std::move(settings)), _db(std::make_unique<OutboxDatabase>())
{
    std::string base = _settings.Url;
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    _endpoint = base + std::string(LogsPath);
}

OtlpLogSender::~OtlpLogSender()
{
    if (_thread.joinable()) {
        {
            // The flag ends the loop and `_abort` cuts short a transfer under way. Nothing is
            // drained here: rows not yet delivered stay in the table, so a caller who wants them
            // sent calls `DeliverRemaining` first.
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _abort = true;
        _wake.notify_all();
        _thread.join();
    }
    Poll();
}

void OtlpLogSender::SetDeliveryAllowed(bool allowed)
{
    {
        const std::lock_guard lock(_mutex);
        if (_allowed == allowed) {
            return;
        }
        _allowed = allowed;
    }
    _wake.notify_all();
}

void OtlpLogSender::Wake()
{
    {
        const std::lock_guard lock(_mutex);
        // This does not touch `_nextAttempt`, so a wake during a back-off waits until it is over.
        _wakePending = true;
    }
    _wake.notify_all();
}

bool OtlpLogSender::DeliverRemaining(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::unique_lock lock(_mutex);
    if (!_allowed || !_thread.joinable()) {
        return false;
    }
    // Numbers the request so that only a pass begun after it can answer it. If request 3 comes
    // during a pass that started at 2, an empty result stores 2 and the wait goes on until a later
    // pass finds the table empty. Events still queued in memory are not in the table, so they have
    // to be written before this call.
    const std::uint64_t request = ++_requests;
    _hurry = true;
    _wakePending = true;
    // Drops a back-off already running; `_hurry` shortens those that follow while this call waits.
    _nextAttempt = std::chrono::steady_clock::now();
    _wake.notify_all();
    const bool emptied = _progress.wait_until(lock, deadline, [&] { return _emptyRequests >= request; });
    _hurry = false;
    return emptied;
}

void OtlpLogSender::Poll()
{
    _log.Deliver();
}

std::uint64_t OtlpLogSender::Passes() const
{
    const std::lock_guard lock(_mutex);
    return _passes;
}

void OtlpLogSender::Run()
{
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        if (!_allowed || !_wakePending) {
            // The wait needs no condition of its own: the loop tests everything again after each
            // wake, and the flags change under the lock, so none is missed.
            _wake.wait(lock);
            continue;
        }
        if (std::chrono::steady_clock::now() < _nextAttempt) {
            _wake.wait_until(lock, _nextAttempt);
            continue;
        }
        // A wake that comes while this pass runs is kept for the next one.
        _wakePending = false;
        const std::uint64_t request = _requests;
        lock.unlock();
        std::string failure;
        // Starts as failed, so an exception takes the same retry path as a refused post.
        Outcome outcome = Outcome::Failed;
        // Boundary of the thread: nothing may leave it (an allocation failing while a batch is built).
        try {
            outcome = SendBatch(failure);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        lock.lock();
        ++_passes;
        if (outcome == Outcome::Empty) {
            _emptyRequests = request;
        } else if (outcome == Outcome::Sent) {
            _wakePending = true; // more rows may follow
            if (std::exchange(_failing, false)) {
                _log.Post(LogLevel::Info, fmt::format("Delivering the analytics events to '{}' again", _endpoint));
            }
            _retryDelay = std::chrono::milliseconds(0);
        } else {
            _wakePending = true;
            // The delay doubles from the first to the longest: with settings of 1 s and 60 s it
            // would run 1, 2, 4, 8, 16, 32, 60, 60. A batch sent resets it to 0.
            _retryDelay = _retryDelay.count() == 0 ? _settings.FirstRetryDelay
                                                   : std::min(_retryDelay * 2, _settings.LongestRetryDelay);
            // Hurrying caps the wait but not the stored delay: at 8 s the next try comes after 200
            // ms, and the doubling goes on from 8 s.
            const auto wait = _hurry ? std::min(_retryDelay, HurriedRetryDelay) : _retryDelay;
            _nextAttempt = std::chrono::steady_clock::now() + wait;
            if (!std::exchange(_failing, true)) {
                _log.Post(LogLevel::Warning,
                          fmt::format("Cannot deliver the analytics events to '{}': {}; they stay in the outbox and "
                                      "are tried again, at most a minute apart",
                                      _endpoint, failure));
            }
        }
        _progress.notify_all();
    }
}

OtlpLogSender::Outcome OtlpLogSender::SendBatch(std::string& failure)
{
    std::vector<OutboxEvent> batch;
    {
        // The statement goes before the post, so no read of the table stays open during the
        // transfer, while the outbox's writer may need the file.
        OutboxStatement select;
        if (!select.Prepare(_db->Handle(), SelectBatchSql)) {
            failure = "cannot read the outbox: " + _db->LastError();
            return Outcome::Failed;
        }
        select.BindInt(1, _settings.BatchSize);
        while (sqlite3_step(select.Get()) == SQLITE_ROW) {
            batch.push_back(OutboxDatabase::ReadRow(select.Get()));
        }
    }
    if (batch.empty()) {
        return Outcome::Empty;
    }
    const std::string observed = std::to_string(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    nlohmann::json records = nlohmann::json::array();
    for (const OutboxEvent& event : batch) {
        records.push_back(LogRecord(event, observed));
    }
    const nlohmann::json body = {
        {"resourceLogs",
         {{{"resource", {{"attributes", {TextAttribute("service.name", _settings.ResourceName)}}}},
           {"scopeLogs", {{{"scope", {{"name", "event-outbox"}}}, {"logRecords", std::move(records)}}}}}}}};
    if (!Post(body.dump(), failure)) {
        return Outcome::Failed;
    }
    // The id range is still right after a slow post: rows added meanwhile have higher ids, and
    // rows the outbox trimmed are simply gone. If 11 to 40 were sent and the trim took those up to
    // 15, this deletes 16 to 40.
    OutboxStatement remove;
    if (!remove.Prepare(_db->Handle(), DeleteBatchSql)) {
        failure = "delivered, but cannot delete from the outbox: " + _db->LastError();
        return Outcome::Failed;
    }
    remove.BindInt(1, batch.front().Id);
    remove.BindInt(2, batch.back().Id);
    if (!remove.Run()) {
        // Delivered, so the next post repeats these; the receiver drops them by id.
        failure = "delivered, but cannot delete from the outbox: " + _db->LastError();
        return Outcome::Failed;
    }
    // Counted after the delete, so a batch that has to be sent again is not counted twice.
    _delivered += static_cast<std::int64_t>(batch.size());
    return Outcome::Sent;
}

bool OtlpLogSender::Post(const std::string& body, std::string& failure)
{
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        failure = "cannot start a transfer";
        return false;
    }
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    // Without this, curl waits for a "100 Continue" before sending a large body.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_URL, _endpoint.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // curl keeps this pointer without copying, so `body` must outlive the transfer, as must the
    // header list, which is freed after it. The explicit size below spares curl from looking for a
    // terminating zero.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    // No signals from a thread of a program that handles its own.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(_settings.RequestTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &DiscardAnswer);
    // Progress reports are off by default, and `CheckAbort` would then not be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CheckAbort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &_abort);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (result != CURLE_OK) {
        failure = curl_easy_strerror(result);
        return false;
    }
    // curl counts any complete HTTP exchange as a success, so the status needs its own test.
    // Redirects are not followed either: a 302 fails here just as a 503 does.
    if (status < 200 || status > 299) {
        failure = fmt::format("the collector answered HTTP {}", status);
        return false;
    }
    return true;
}

} // namespace eng
