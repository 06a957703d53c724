/*
 * Implements an HTTP log collector on a loopback socket with one background thread. Serve accepts
 * connections one at a time and hands each to Answer, which reads the request, turns its JSON into
 * records, waits the configured delay and replies. The mutex guards the records, the post count,
 * the status and the delay, and the condition variable wakes tests waiting for progress. Start and
 * Stop own the listener and the thread, and the port number outlives a stop so that a restart can
 * reuse it.
 */
#include "tests/support/OtlpReceiver.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <cassert>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace sightrun::test {
namespace {

/// The text of an OTLP attribute value, whatever its kind.
std::string ValueText(const nlohmann::json& value)
{
    // An integer may be sent as a JSON string or a number; "42" and 42 both come out as 42.
    for (const char* kind : {"stringValue", "intValue"}) {
        if (value.contains(kind)) {
            return value[kind].is_string() ? value[kind].get<std::string>() : value[kind].dump();
        }
    }
    return value.contains("doubleValue") ? value["doubleValue"].dump() : value.dump();
}

/// Reads one request from `client`: the header block and the body its Content-Length names.
bool ReadRequest(int client, std::string& head, std::string& body)
{
    std::string data;
    char buffer[65536];
    std::size_t headEnd = std::string::npos;
    std::size_t length = 0;
    while (true) {
        if (headEnd == std::string::npos) {
            headEnd = data.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                head = data.substr(0, headEnd);
                const std::size_t field = head.find("Content-Length:");
                // The 15 skips "Content-Length:" itself, and strtoul skips the space after it.
                // Without the field the body is taken as empty.
                length = field == std::string::npos ? 0 : std::strtoul(head.c_str() + field + 15, nullptr, 10);
            }
        }
        // Tested before the next recv, since a client that has sent everything is waiting for the
        // answer and recv would block. With the header ending at 100 and a length of 20, 124 bytes
        // are needed.
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + length) {
            body = data.substr(headEnd + 4, length);
            return true;
        }
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        // Zero means the client closed and a negative value is an error; either way the request is
        // incomplete.
        if (got <= 0) {
            return false;
        }
        data.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace

std::string OtlpReceiver::Record::Attribute(const std::string& key) const
{
    for (const auto& [name, value] : Attributes) {
        if (name == key) {
            return value;
        }
    }
    return {};
}

OtlpReceiver::OtlpReceiver()
{
    Start();
}

OtlpReceiver::~OtlpReceiver()
{
    Stop();
}

void OtlpReceiver::Start()
{
    assert(_listener < 0 && "the receiver is already listening");
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Allows binding the same port again while connections from before a Stop still linger in the
    // kernel.
    const int yes = 1;
    ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is 0 on the first start, so the kernel picks a free one. getsockname reads it back
    // below, and later starts ask for that number.
    address.sin_port = htons(static_cast<std::uint16_t>(_port));
    [[maybe_unused]] const int bound = ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    assert(bound == 0 && "the receiver's port is taken");
    socklen_t size = sizeof address;
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size);
    _port = ntohs(address.sin_port);
    ::listen(_listener, 16);
    // Cleared before the thread exists; after a Stop it is still true and Serve would return at
    // once.
    _stopping = false;
    _thread = std::thread([this] { Serve(); });
}

void OtlpReceiver::Stop()
{
    if (_listener < 0) {
        return;
    }
    // The thread polls the listener until it is joined, so the descriptor is closed only after
    // that.
    _stopping = true;
    _thread.join();
    ::close(_listener);
    // Marks the receiver as stopped, which makes a second Stop, or the destructor after one, do
    // nothing.
    _listener = -1;
}

std::string OtlpReceiver::Url() const
{
    return "http://127.0.0.1:" + std::to_string(_port);
}

void OtlpReceiver::SetStatus(int status)
{
    const std::lock_guard lock(_mutex);
    _status = status;
}

void OtlpReceiver::SetDelay(std::chrono::milliseconds delay)
{
    const std::lock_guard lock(_mutex);
    _delay = delay;
}

std::vector<OtlpReceiver::Record> OtlpReceiver::Records() const
{
    const std::lock_guard lock(_mutex);
    return _records;
}

int OtlpReceiver::Posts() const
{
    const std::lock_guard lock(_mutex);
    return _posts;
}

std::set<std::int64_t> OtlpReceiver::OutboxIds() const
{
    std::set<std::int64_t> ids;
    // Records() takes the lock and returns a copy, so the mutex must not be held here. Each record
    // needs a numeric outbox_id, because stoll throws on the empty text of a missing one.
    for (const Record& record : Records()) {
        ids.insert(std::stoll(record.Attribute("outbox_id")));
    }
    return ids;
}

bool OtlpReceiver::WaitForRecords(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(_mutex);
    // The lock is released while waiting, so Answer can add records. The result is the condition
    // itself, checked once more at the timeout.
    return _changed.wait_for(lock, timeout, [&] { return _records.size() >= count; });
}

bool OtlpReceiver::WaitForPosts(int count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, timeout, [&] { return _posts >= count; });
}

void OtlpReceiver::Serve()
{
    while (!_stopping) {
        pollfd waiting{_listener, POLLIN, 0};
        // The 20 ms limit lets an idle thread notice _stopping without a connection arriving.
        if (::poll(&waiting, 1, 20) <= 0) {
            continue;
        }
        const int client = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            Answer(client);
            ::close(client);
        }
    }
}

void OtlpReceiver::Answer(int client)
{
    std::string head;
    std::string body;
    if (!ReadRequest(client, head, body)) {
        return;
    }
    int status = 0;
    std::chrono::milliseconds delay{};
    {
        // Copied once, so the delay runs without the lock held and a change made meanwhile applies
        // to later posts only.
        const std::lock_guard lock(_mutex);
        status = _status;
        delay = _delay;
    }
    // The space after the path makes the match exact: "/v1/logs/x" gets 404.
    const bool logs = head.rfind("POST /v1/logs ", 0) == 0;
    if (!logs) {
        status = 404;
    }
    std::vector<Record> records;
    // With exceptions off, malformed JSON yields a discarded value, which becomes a 400 whatever
    // status was configured.
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (logs && json.is_discarded()) {
        status = 400;
    } else if (logs) {
        for (const auto& resource : json.value("resourceLogs", nlohmann::json::array())) {
            for (const auto& scope : resource.value("scopeLogs", nlohmann::json::array())) {
                for (const auto& log : scope.value("logRecords", nlohmann::json::array())) {
                    Record record;
                    record.Body = ValueText(log.value("body", nlohmann::json::object()));
                    for (const auto& attribute : log.value("attributes", nlohmann::json::array())) {
                        record.Attributes.emplace_back(attribute.value("key", ""),
                                                       ValueText(attribute.value("value", nlohmann::json::object())));
                    }
                    records.push_back(std::move(record));
                }
            }
        }
    }
    // The delay in small steps, so that a receiver being stopped answers nothing more.
    for (auto waited = std::chrono::milliseconds(0); waited < delay && !_stopping;
         waited += std::chrono::milliseconds(10)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The connection closes without a reply, and the post is neither counted nor kept.
    if (_stopping) {
        return;
    }
    // Kept before the answer goes: a sender that hears "accepted" may delete its rows at once.
    {
        const std::lock_guard lock(_mutex);
        // Rejected posts count too. The count rises before the reply is sent, so WaitForPosts can
        // return slightly ahead of the sender hearing the answer.
        ++_posts;
        if (status >= 200 && status < 300) {
            _records.insert(_records.end(), records.begin(), records.end());
        }
    }
    _changed.notify_all();
    // The length of 2 is that of the "{}" body. MSG_NOSIGNAL keeps a client that has hung up from
    // raising SIGPIPE in the test program.
    const std::string answer =
        "HTTP/1.1 " + std::to_string(status) +
        " Answer\r\nContent-Type: application/json\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
    ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
}

} // namespace sightrun::test
