#include "engine/platform/QuitSignals.h"

#include <csignal>
#include <signal.h>

namespace eng {
namespace {

volatile std::sig_atomic_t g_received = 0;

extern "C" void OnQuitSignal(int signal)
{
    // The first request is the one reported; a SIGPIPE from a write during the quit changes nothing.
    if (g_received == 0) {
        g_received = signal;
    }
}

void Handle(int signal, int flags)
{
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal, &action, nullptr);
}

} // namespace

void QuitSignals::Install()
{
    // One-shot: the handler is reset to the default after the first signal.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        Handle(signal, SA_RESETHAND | SA_RESTART);
    }
    // Kept: writes to the closed pipe then fail with EPIPE instead of ending the program unsaved.
    Handle(SIGPIPE, SA_RESTART);

    // A parent may have started us with these blocked; a request sent before now is delivered here.
    sigset_t quitSignals;
    sigemptyset(&quitSignals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        sigaddset(&quitSignals, signal);
    }
    sigprocmask(SIG_UNBLOCK, &quitSignals, nullptr);
}

int QuitSignals::Received()
{
    return g_received;
}

void QuitSignals::Reset()
{
    g_received = 0;
}

} // namespace eng
