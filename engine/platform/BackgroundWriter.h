#pragma once
// One job at a time on a thread of its own, so that what a store writes to disk never holds up a
// frame: the caller hands a job over, goes on, and collects the outcome later (or waits for it
// where it must, as a quit does).

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace eng {

class BackgroundWriter {
public:
    /// Starts the thread, idle until a job is handed over.
    BackgroundWriter();
    /// Lets the job in hand run to its end, then ends the thread.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    /// Hands `job` to the thread. The previous job's outcome must have been collected (asserts).
    /// A job that throws counts as failed: nothing leaves the thread.
    void Start(std::function<bool()> job);
    /// True from `Start` until the job's outcome is collected.
    bool Busy() const;
    /// The job's outcome (true: it succeeded) once it has ended, handed out once; nothing while it
    /// still runs, unless `wait` is set, which waits for its end. Nothing when no job is in hand.
    std::optional<bool> Collect(bool wait);

private:
    void Run();

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::function<bool()> _job; ///< handed over and not yet taken by the thread
    std::optional<bool> _outcome;
    bool _inHand = false; ///< from `Start` until `Collect` hands the outcome out
    bool _stopping = false;
    std::thread _thread; // last: it starts once the fields above exist
};

} // namespace eng
