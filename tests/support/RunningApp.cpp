/*
 * Spawns the executable with its output going into a pipe and reads that pipe on the caller's
 * thread. Nothing is collected in the background: lines gain their arrival times only while
 * WaitForLine, ReadUntil or Wait calls ReadSome. The process id and the reaped flag decide whether
 * the program may still be signalled or waited for.
 */
#include "tests/support/RunningApp.h"

#include <array>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sightrun::test {

RunningApp::RunningApp(const std::vector<std::string>& arguments, int pendingSignal)
{
    std::vector<std::string> argv{SIGHTRUN_EXE};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> argvPointers;
    // The pointers refer into argv, so they are taken only once it has stopped growing.
    for (std::string& argument : argv) {
        argvPointers.push_back(argument.data());
    }
    argvPointers.push_back(nullptr);

    int fds[2];
    if (::pipe(fds) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (pendingSignal != 0) {
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, pendingSignal);
        // A blocked signal mask survives exec, so the signal sent after the spawn stays pending
        // until the program unblocks it.
        posix_spawnattr_setsigmask(&attributes, &blocked);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    }
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argvPointers[0], &actions, &attributes, argvPointers.data(), environ);
    // The write end is closed right after these; while this process held it, the pipe would never
    // report the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return;
    }
    _pid = pid;
    _out = fds[0];
    if (pendingSignal != 0) {
        ::kill(pid, pendingSignal);
    }
}

RunningApp::~RunningApp()
{
    // Once reaped, the id may belong to another process, so it must not be killed.
    if (_pid > 0 && !_reaped) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, &_status, 0);
    }
    if (_out >= 0) {
        ::close(_out);
    }
}

bool RunningApp::ReadSome(Clock::time_point deadline)
{
    if (_out < 0) {
        return false;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd ready{_out, POLLIN, 0};
    // A deadline already past becomes a wait of 0. A timeout returns true, as the output has not
    // ended, so callers check the clock themselves.
    if (::poll(&ready, 1, static_cast<int>(std::max<long long>(left, 0))) <= 0) {
        return true;
    }
    std::array<char, 4096> buffer{};
    const ssize_t n = ::read(_out, buffer.data(), buffer.size());
    if (n <= 0) {
        ::close(_out);
        _out = -1;
        return false;
    }
    const Clock::time_point now = Clock::now();
    _partial.append(buffer.data(), static_cast<std::size_t>(n));
    // Text after the last newline waits for the next chunk: "ab" followed by "c\nde" yields the
    // line "abc" and keeps "de".
    for (std::size_t end = _partial.find('\n'); end != std::string::npos; end = _partial.find('\n')) {
        _lines.push_back(Line{now, _partial.substr(0, end)});
        _partial.erase(0, end + 1);
    }
    return true;
}

bool RunningApp::WaitForLine(const std::string& text, Clock::time_point deadline)
{
    // Each call searches from the first line, so text that arrived earlier also matches.
    std::size_t seen = 0;
    while (true) {
        for (; seen < _lines.size(); ++seen) {
            if (_lines[seen].Text.find(text) != std::string::npos) {
                return true;
            }
        }
        if (Clock::now() >= deadline || !ReadSome(deadline)) {
            return false;
        }
    }
}

void RunningApp::ReadUntil(Clock::time_point deadline)
{
    while (Clock::now() < deadline && ReadSome(deadline)) {
    }
}

void RunningApp::Signal(int signal) const
{
    if (_pid > 0 && !_reaped) {
        ::kill(_pid, signal);
    }
}

int RunningApp::Wait()
{
    // The deadline is renewed on each pass, so only the end of the output stops this loop.
    // Draining first keeps the program from blocking on a full pipe before waitpid.
    while (ReadSome(Clock::now() + std::chrono::seconds(60))) {
    }
    if (_pid > 0 && !_reaped) {
        ::waitpid(_pid, &_status, 0);
        _reaped = true;
    }
    return WIFEXITED(_status) ? WEXITSTATUS(_status) : -1;
}

std::string RunningApp::Output() const
{
    std::string text;
    for (const Line& line : _lines) {
        text += line.Text + "\n";
    }
    return text + _partial;
}

} // namespace sightrun::test
