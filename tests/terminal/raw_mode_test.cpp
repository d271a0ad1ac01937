/*
 * Checks RawMode and InForegroundOf on real descriptors: the slave side of a Pty, whose mode is
 * read back before, during and after, and a pipe as an input without a terminal mode. RawMode
 * takes the mode when constructed and gives it back when destroyed, so inner scopes decide when
 * the restored mode can be compared. The Pty is declared first so that its slave outlives the
 * RawMode using it.
 */
#include "terminal/raw_mode.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/terminal/pty.hpp"

namespace zenovar {
namespace {

using testing::Pty;
using testing::SameMode;

void ExpectRaw(const termios& mode) {
    EXPECT_EQ(mode.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
    EXPECT_EQ(mode.c_iflag & (ICRNL | IXON), 0u);
    // With ICANON off, VMIN 1 makes a blocking read wait for at least one byte instead of
    // returning empty.
    EXPECT_EQ(mode.c_cc[VMIN], 1);
}

TEST(RawMode, RawWhileTakenAndTheModeFoundBackWhenGivenBack) {
    Pty pty;
    const termios before = pty.mode();
    {
        RawMode mode(pty.slave());
        EXPECT_TRUE(mode.active());
        EXPECT_TRUE(mode.taken());
        ExpectRaw(pty.mode());
        EXPECT_EQ(pty.mode().c_oflag, before.c_oflag);  // output processing as it was
        mode.giveBack(false);  // a stop
        EXPECT_FALSE(mode.taken());
        EXPECT_TRUE(SameMode(before, pty.mode()));
        mode.takeAgain();  // continued
        EXPECT_TRUE(mode.taken());
        ExpectRaw(pty.mode());
    }  // the destructor alone gives it back
    EXPECT_TRUE(SameMode(before, pty.mode()));
}

TEST(RawMode, TheSuspendKeyIsTheOneTheTerminalStoppedWith) {
    struct Case {
        const char* name;
        cc_t suspend;
        bool signals;  // ISIG: the terminal turned the key into a stop
        int expected;
    };
    // A disabled key must give -1 and not its stored value, which would look like a byte to match.
    const Case cases[] = {
        {"Ctrl-Z", 0x1A, true, 0x1A},
        {"Ctrl-Y", 0x19, true, 0x19},
        {"no signal keys", 0x1A, false, -1},
        {"the key disabled", _POSIX_VDISABLE, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pty pty;
        termios found = pty.mode();
        found.c_cc[VSUSP] = c.suspend;
        if (c.signals) found.c_lflag |= ISIG;
        else found.c_lflag &= ~static_cast<tcflag_t>(ISIG);
        // Set before RawMode is constructed: raw mode clears ISIG itself, so suspendByte() has to
        // answer from the mode found, not the current one.
        ASSERT_EQ(::tcsetattr(pty.slave(), TCSANOW, &found), 0);
        RawMode mode(pty.slave());
        EXPECT_EQ(mode.suspendByte(), c.expected);
    }
}

TEST(RawMode, AnInputThatIsNoTerminalIsLeftAlone) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    {
        RawMode mode(fds[0]);
        EXPECT_FALSE(mode.active());
        EXPECT_FALSE(mode.taken());
        EXPECT_EQ(mode.suspendByte(), -1);
        // With no mode saved, both calls must do nothing, and taken() stays false even after
        // takeAgain().
        mode.giveBack(false);
        mode.takeAgain();
        EXPECT_FALSE(mode.taken());
        EXPECT_TRUE(mode.inForeground());
    }
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST(RawMode, ATerminalThatIsNotTheControllingOneHasNoForegroundToLose) {
    Pty pty;
    // The test never makes this pty its controlling terminal; such a terminal, like an invalid
    // descriptor, counts as foreground.
    EXPECT_TRUE(InForegroundOf(pty.slave()));
    EXPECT_TRUE(InForegroundOf(-1));
}

}  // namespace
}  // namespace zenovar
