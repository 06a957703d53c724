// SIGINT, SIGTERM, SIGHUP and SIGPIPE become a flag for the frame loop instead of ending the process.

#include "engine/platform/QuitSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <signal.h>

namespace eng::test {
namespace {

TEST(QuitSignalsTest, SignalIsRecordedAlsoWhenItWasPendingBehindABlock)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        QuitSignals::Reset();
        // Pending before the handler exists: a parent started us with the signal blocked.
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, signal);
        sigprocmask(SIG_BLOCK, &blocked, nullptr);
        std::raise(signal);
        EXPECT_EQ(QuitSignals::Received(), 0);

        QuitSignals::Install();
        EXPECT_EQ(QuitSignals::Received(), signal);

        QuitSignals::Reset();
        QuitSignals::Install();
        std::raise(signal);
        EXPECT_EQ(QuitSignals::Received(), signal);
    }
    // The handler resets itself after each signal, so the process is back to the defaults.
    QuitSignals::Reset();
}

TEST(QuitSignalsTest, ABrokenPipeNeverEndsTheProcessAndTheFirstRequestIsTheOneReported)
{
    QuitSignals::Reset();
    QuitSignals::Install();
    std::raise(SIGTERM);
    // Every write to a pipe whose reader has gone raises SIGPIPE again; the process lives on.
    std::raise(SIGPIPE);
    std::raise(SIGPIPE);
    EXPECT_EQ(QuitSignals::Received(), SIGTERM);
    QuitSignals::Reset();
    // The SIGPIPE handler stays: put the default back, as the other signals' handlers did themselves.
    std::signal(SIGPIPE, SIG_DFL);
}

} // namespace
} // namespace eng::test
