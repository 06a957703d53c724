#pragma once
// SIGINT and SIGTERM as requests to quit: the handler only sets a flag, and the frame loop acts
// on it, so the program ends the ordinary way (with its last save). A second signal of the same
// kind ends the program at once, in case that ordinary way hangs.

namespace eng {

class QuitSignals {
public:
    /// Installs the handlers and makes sure the two signals are not blocked.
    static void Install();
    /// The signal number received since `Install` (or `Reset`), or 0.
    static int Received();
    /// Forgets a received signal (tests).
    static void Reset();
};

} // namespace eng
