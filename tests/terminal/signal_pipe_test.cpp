/*
 * Raises real signals in the test process and checks that SignalPipe turns them into bytes, one
 * per signal, and restores the dispositions afterwards. Dispositions belong to the whole process,
 * so each test must leave them as it found them, and a SignalPipe must be gone before the next is
 * made.
 */
#include "terminal/signal_pipe.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <string>

#include <poll.h>

namespace zenovar {
namespace {

using Handler = void (*)(int);

Handler HandlerOf(int signal) {
    // A null new action makes sigaction only report the current handler.
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

TEST(SignalPipe, CaughtSignalsArriveInThePipeInTheOrderTheyCame) {
    SignalPipe signals;
    pollfd fd{signals.readFd(), POLLIN, 0};
    EXPECT_EQ(::poll(&fd, 1, 0), 0);  // nothing yet
    // raise() returns after the handler has run, so the order is fixed and a poll without timeout
    // is enough.
    for (const int signal : {SIGTERM, SIGWINCH, SIGINT, SIGCONT, SIGHUP}) ::raise(signal);
    EXPECT_EQ(::poll(&fd, 1, 0), 1);
    std::string pending;
    signals.drainInto(pending, 64);
    EXPECT_EQ(pending, std::string({char(SIGTERM), char(SIGWINCH), char(SIGINT), char(SIGCONT), char(SIGHUP)}));
    // Drained: the pipe is empty, and a limit keeps what is already held from growing.
    EXPECT_EQ(::poll(&fd, 1, 0), 0);
    ::raise(SIGTERM);
    ::raise(SIGINT);
    // The limit counts the bytes already held: with 5 in pending, 6 leaves room for SIGTERM alone.
    signals.drainInto(pending, 6);
    EXPECT_EQ(pending.size(), 6u);
    EXPECT_EQ(pending.back(), char(SIGTERM));
    EXPECT_EQ(::poll(&fd, 1, 0), 0);  // the repeat beyond the limit is dropped, not left
}

TEST(SignalPipe, OneAtATimeAndEveryDispositionAsItWasAfter) {
    const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGPIPE, SIGTSTP, SIGCONT};
    Handler before[std::size(signals)];
    for (std::size_t i = 0; i < std::size(signals); ++i) before[i] = HandlerOf(signals[i]);
    {
        SignalPipe pipe;
        // The refused second instance must also leave the first one's handlers in place, which the
        // checks below would show.
        EXPECT_THROW(SignalPipe(), std::logic_error);
        // A closed output shows up as a failed write, never as the end of the process.
        EXPECT_EQ(HandlerOf(SIGPIPE), SIG_IGN);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP, SIGCONT})
            EXPECT_NE(HandlerOf(signal), SIG_DFL) << signal;
    }
    // Compared with the handlers saved at the start, not with SIG_DFL, since the test runner may
    // have set its own.
    for (std::size_t i = 0; i < std::size(signals); ++i) EXPECT_EQ(HandlerOf(signals[i]), before[i]) << signals[i];
    EXPECT_NO_THROW(SignalPipe());
}

TEST(SignalPipe, AStopIgnoredByWhoeverStartedUsStaysIgnored) {
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGTSTP, &ignore, &previous);
    {
        // Constructed after SIGTSTP is ignored, because the disposition found at construction
        // decides whether stops are caught.
        SignalPipe signals;
        EXPECT_TRUE(signals.stopsIgnored());
        EXPECT_EQ(HandlerOf(SIGTSTP), SIG_IGN);
    }
    EXPECT_EQ(HandlerOf(SIGTSTP), SIG_IGN);
    ::sigaction(SIGTSTP, &previous, nullptr);
    // With the earlier disposition back, a new instance must judge afresh; this expects that the
    // tests were not themselves started with SIGTSTP ignored.
    SignalPipe signals;
    EXPECT_FALSE(signals.stopsIgnored());
}

}  // namespace
}  // namespace zenovar
