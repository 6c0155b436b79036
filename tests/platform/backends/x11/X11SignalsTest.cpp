// The ending signals' flag and pipe: a signal is told once, and its byte
// leaves the pipe then, so that the wait polling the pipe does not wake again.
#include "platform/backends/x11/X11Signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>

namespace {

bool Readable(int descriptor)
{
    pollfd look{descriptor, POLLIN, 0};
    return poll(&look, 1, 0) == 1 && (look.revents & POLLIN) != 0;
}

TEST(X11SignalsTest, EachEndingSignalIsToldOnceAndEmptiesThePipe)
{
    const int pipe = CatchEndSignals();
    ASSERT_GE(pipe, 0);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        EXPECT_FALSE(TakeEndSignal(false));
        ASSERT_EQ(std::raise(signal), 0);
        EXPECT_TRUE(Readable(pipe));
        EXPECT_TRUE(TakeEndSignal(false));
        EXPECT_FALSE(Readable(pipe));
        EXPECT_FALSE(TakeEndSignal(true));
    }
    // Two before one look are one ending; a readable pipe with the flag taken
    // is emptied without telling it again.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(TakeEndSignal(false));
    EXPECT_FALSE(Readable(pipe));
    EXPECT_FALSE(TakeEndSignal(false));
}

}  // namespace
