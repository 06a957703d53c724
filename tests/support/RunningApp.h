#pragma once
// The sightrun executable as a process a test runs beside itself: it reads the lines the program
// prints as they come, noting when each arrived, and can signal or kill it at a chosen moment.
// Compiled into a test program with SIGHTRUN_EXE naming the executable, as RunApp.cpp is.

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace sightrun::test {

class RunningApp {
public:
    using Clock = std::chrono::steady_clock;

    struct Line {
        Clock::time_point Arrived;
        std::string Text;
    };

    /// Starts the executable with `arguments`, stdout and stderr into one pipe. With
    /// `pendingSignal` set, the program starts with that signal already sent to it and blocked,
    /// as if it arrived at the first possible moment.
    explicit RunningApp(const std::vector<std::string>& arguments, int pendingSignal = 0);
    /// Kills the program when it still runs, and reaps it.
    ~RunningApp();
    RunningApp(const RunningApp&) = delete;
    RunningApp& operator=(const RunningApp&) = delete;

    bool Started() const { return _pid > 0; }
    /// Reads what has arrived until `deadline`, or until a line containing `text` arrives (then
    /// true). False at the deadline or when the output ends first.
    bool WaitForLine(const std::string& text, Clock::time_point deadline);
    /// Reads what arrives until `deadline` or the end of the output.
    void ReadUntil(Clock::time_point deadline);
    /// Sends `signal` to the program.
    void Signal(int signal) const;
    /// Reads the rest of the output and waits for the program's end: its exit code, or -1 when a
    /// signal ended it.
    int Wait();

    const std::vector<Line>& Lines() const { return _lines; }
    /// Every line, one after another, for failure messages.
    std::string Output() const;

private:
    /// Reads one chunk, waiting until `deadline` at most; false once the output has ended.
    bool ReadSome(Clock::time_point deadline);

    pid_t _pid = -1;
    int _out = -1;
    std::string _partial;
    std::vector<Line> _lines;
    int _status = 0;
    bool _reaped = false;
};

} // namespace sightrun::test
