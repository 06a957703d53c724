#include "engine/platform/BackgroundWriter.h"

#include <cassert>
#include <utility>

namespace eng {

BackgroundWriter::BackgroundWriter() : _thread([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter()
{
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void BackgroundWriter::Start(std::function<bool()> job)
{
    {
        const std::lock_guard lock(_mutex);
        assert(!_inHand && "collect the outcome of the previous job before starting another");
        _job = std::move(job);
        _outcome.reset();
        _inHand = true;
    }
    _wake.notify_all();
}

bool BackgroundWriter::Busy() const
{
    const std::lock_guard lock(_mutex);
    return _inHand;
}

std::optional<bool> BackgroundWriter::Collect(bool wait)
{
    std::unique_lock lock(_mutex);
    if (!_inHand) {
        return std::nullopt;
    }
    if (wait) {
        _wake.wait(lock, [this] { return _outcome.has_value(); });
    }
    if (!_outcome) {
        return std::nullopt;
    }
    _inHand = false;
    return std::exchange(_outcome, std::nullopt);
}

void BackgroundWriter::Run()
{
    std::unique_lock lock(_mutex);
    while (true) {
        // Stopping waits for a job already handed over: its changes would otherwise be lost.
        _wake.wait(lock, [this] { return _job || _stopping; });
        if (!_job) {
            return;
        }
        std::function<bool()> job = std::move(_job);
        _job = nullptr;
        lock.unlock();
        bool succeeded = false;
        // Boundary of the thread: an exception (out of memory while copying a batch) must not end
        // the program from here; the job counts as failed and its changes wait for the next one.
        try {
            succeeded = job();
        } catch (...) {
            succeeded = false;
        }
        lock.lock();
        _outcome = succeeded;
        _wake.notify_all();
    }
}

} // namespace eng
