#pragma once
// The signals that ask a program to end, as requests to quit: SIGINT, SIGTERM, SIGHUP (the
// terminal closed) and SIGPIPE (the reader of the output went away, as `| head` does). The
// handler only sets a flag, and the frame loop acts on it, so the program ends the ordinary way,
// with its last save. A second SIGINT, SIGTERM or SIGHUP ends the program at once, in case that
// ordinary way hangs; SIGPIPE never does, since every later write to the closed pipe raises it
// again.

namespace eng {

class QuitSignals {
public:
    /// Installs the handlers and makes sure the signals are not blocked.
    static void Install();
    /// The signal number received since `Install` (or `Reset`), or 0.
    static int Received();
    /// Forgets a received signal (tests).
    static void Reset();
};

} // namespace eng
