#include "engine/platform/QuitSignals.h"

#include <csignal>
#include <signal.h>

namespace eng {
namespace {

volatile std::sig_atomic_t g_received = 0;

extern "C" void OnQuitSignal(int signal)
{
    g_received = signal;
}

} // namespace

void QuitSignals::Install()
{
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // One-shot: the handler is reset to the default after the first signal.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    // A parent may have started us with these blocked; a request sent before now is delivered here.
    sigset_t quitSignals;
    sigemptyset(&quitSignals);
    sigaddset(&quitSignals, SIGINT);
    sigaddset(&quitSignals, SIGTERM);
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
