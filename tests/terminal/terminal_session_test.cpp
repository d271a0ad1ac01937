#include "terminal/terminal_session.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/leaving.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/terminal/pty.hpp"
#include "tests/terminal/terminal_emulator.hpp"

namespace zenovar {
namespace {

using namespace std::chrono_literals;
using testing::Pty;
using testing::SameMode;
using testing::TerminalEmulator;


// Replays the output from its first byte on a fresh emulator, so the result depends on everything
// sent so far and not just on the last drawing.
TerminalEmulator shownOn(const std::string& output, int columns = 80, int rows = 25) {
    TerminalEmulator terminal(columns, rows);
    terminal.feed(output);
    return terminal;
}

// Names a key so that a whole sequence can be compared as one string. The return after the switch
// is reached only by a kind outside the enumerators.
std::string keyText(const Key& key) {
    switch (key.kind) {
        case Key::Kind::Character: return std::string(1, key.character);
        case Key::Kind::Enter: return "<Enter>";
        case Key::Kind::Backspace: return "<Back>";
        case Key::Kind::Break: return "<Break>";
        case Key::Kind::Other: return "<Other>";
    }
    return "?";
}

TEST(TerminalSession, RawModeWhileRunningAndTheModeRestoredAfter) {
    Pty pty;
    const termios before = pty.mode();
    {
        Display display;
        TerminalSession session(display, pty.slave(), pty.slave());
        const termios during = pty.mode();
        // With ISIG off a Ctrl-C arrives as byte 3 and raises no SIGINT; with ICRNL off Enter
        // arrives as a carriage return.
        EXPECT_EQ(during.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
        EXPECT_EQ(during.c_iflag & (ICRNL | IXON), 0u);
        EXPECT_EQ(during.c_cc[VMIN], 1);
        EXPECT_FALSE(SameMode(before, during));
    }  // the destructor alone must give the terminal back
    EXPECT_TRUE(SameMode(before, pty.mode()));
}

TEST(TerminalSession, KeysAreDecodedFromTheTerminalBytes) {
    Pty pty;
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave());
    // Seven keys from twelve bytes: the arrow sequence, the two-byte UTF-8 letter and the ESC O P
    // sequence each count as one key of kind Other.
    pty.type("7\x1b[A\x7f\r\xc3\xa9\x1bOPz");
    std::string keys;
    for (int i = 0; i < 7; ++i) keys += keyText(session.waitKey());
    EXPECT_EQ(keys, "7<Other><Back><Enter><Other><Other>z");
}

// Typed ahead, a Ctrl-C ends the run before the keys ahead of it are acted on: it is the next
// key handed out, whether the keys came in one read with it or in reads before it.
TEST(TerminalSession, ABreakIsHandedOutAheadOfTheKeysTypedBeforeIt) {
    for (const bool oneRead : {true, false}) {
        SCOPED_TRACE(oneRead ? "in one read" : "after the keys");
        Pty pty;
        Display display;
        TerminalSession session(display, pty.slave(), pty.slave());
        if (oneRead) {
            // The literal is split because a hex escape takes every hex digit after it: "\x035"
            // would be one character and not a Ctrl-C followed by a 5.
            pty.type("99\r99\r\x03" "5");
        } else {
            pty.type("99\r99\r");
            EXPECT_EQ(keyText(session.waitKey()), "9");  // the first read has taken them all
            pty.type("\x03");
            // Read with the next redraw at the latest.
            std::this_thread::sleep_for(TerminalSession::RedrawInterval + 50ms);
        }
        // The break overtakes the digits and Enters still queued. In the one-read case the next
        // key is the 5, so the keys typed before the break are dropped and not handed out late.
        EXPECT_EQ(keyText(session.waitKey()), "<Break>");
        if (oneRead) {
            EXPECT_EQ(keyText(session.waitKey()), "5");  // the keys after it stay
        }
    }
}

TEST(TerminalSession, ALoneEscapeBecomesAKeyAfterTheTimeout) {
    Pty pty;
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave());
    // An escape byte may also begin a longer sequence, so only the passing of time shows that it
    // stands alone. The "q" is typed after that decision and must not be joined to it.
    pty.type("\x1b");
    EXPECT_EQ(keyText(session.waitKey()), "<Other>");
    pty.type("q");
    EXPECT_EQ(keyText(session.waitKey()), "q");
}

TEST(TerminalSession, TypedKeysAreNeverEchoedByTheTerminal) {
    Pty pty;
    Display display;
    TextScreen& screen = display.text();
    TerminalSession session(display, pty.slave(), pty.slave());
    screen.write("ready");
    session.present();
    pty.type("abc\x1b[A\r");
    // Five keys: three letters, the arrow as one key, and Enter. Taking them all makes sure the
    // session has read the bytes before the output is examined.
    for (int i = 0; i < 5; ++i) session.waitKey();
    pty.type("\x03");
    session.waitKey();
    session.ring();  // a marker: everything the terminal echoed would have come before it
    ASSERT_TRUE(pty.waitForText("\a"));
    const std::string out = pty.output();
    EXPECT_EQ(out.find("abc"), std::string::npos);
    // A terminal that echoes control characters shows Ctrl-C as ^C and an escape as ^[, so these
    // two searches would find an echoed break or arrow.
    EXPECT_EQ(out.find("^C"), std::string::npos);
    EXPECT_EQ(out.find("[A"), std::string::npos);
}

TEST(TerminalSession, PollTakesAWaitingKeyAndOtherwiseReturnsAtOnce) {
    Pty pty;
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave());
    EXPECT_FALSE(session.poll().has_value());
    pty.type("k");
    std::optional<Key> key;
    // The pty delivers written bytes asynchronously; poll until they are there.
    for (auto deadline = std::chrono::steady_clock::now() + 5s; !key && std::chrono::steady_clock::now() < deadline;) {
        key = session.poll();
        if (!key) std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(keyText(*key), "k");
    // The key was taken by the earlier poll, so it must not be handed out a second time.
    EXPECT_FALSE(session.poll().has_value());
}

TEST(TerminalSession, TheModelIsDrawnAndTheLastScreenStaysAboveThePrompt) {
    Pty pty;
    Display display;
    TextScreen& screen = display.text();
    const termios before = pty.mode();
    TerminalSession session(display, pty.slave(), pty.slave());
    // Starting at column 10 leaves nine blanks before the title, which the expected row text
    // includes. The later writeLine on row 23 moves the cursor to row 24, column 1.
    screen.locate(1, 10);
    screen.selectColour(14);
    screen.writeLine("***  title  ***");
    screen.locate(23, 1);
    screen.selectColour(29);
    screen.writeLine("Press any key to begin . . .");
    pty.type("x");
    session.waitKey();  // presents before it waits
    ASSERT_TRUE(pty.waitForText("begin . . ."));
    {
        const TerminalEmulator terminal = shownOn(pty.output());
        EXPECT_TRUE(terminal.faults().empty());
        EXPECT_EQ(terminal.rowTextTrimmed(1), "         ***  title  ***");
        EXPECT_EQ(terminal.cell(1, 10).foreground, 93);
        EXPECT_EQ(terminal.cell(23, 1).foreground, 95);
        EXPECT_TRUE(terminal.cell(23, 1).blink);
        EXPECT_EQ(terminal.cell(12, 40).background, 40);
        EXPECT_EQ(terminal.cursorRow(), 24);
        EXPECT_EQ(terminal.cursorColumn(), 1);
    }
    // Finishing twice must be harmless, because the destructor still runs after an explicit
    // finish.
    session.finish();
    session.finish();
    EXPECT_TRUE(SameMode(before, pty.mode()));
    // The shell would take over at the end of the session's last bytes.
    const auto finished = [](const std::string& out) { return shownOn(out, 80, 26).cursorRow() == 25; };
    ASSERT_TRUE(pty.waitForOutput(finished));
    // The cursor can reach its row before the last bytes have arrived. The sequence that shows the
    // cursor again ends the output, so the checks below see all of it.
    ASSERT_TRUE(pty.waitForOutput([](const std::string& out) { return out.ends_with("\x1b[?25h"); }));
    const TerminalEmulator terminal = shownOn(pty.output(), 80, 26);
    EXPECT_TRUE(terminal.faults().empty());
    EXPECT_EQ(terminal.rowTextTrimmed(23), "Press any key to begin . . .");
    EXPECT_EQ(terminal.cursorRow(), 25);
    EXPECT_EQ(terminal.cursorColumn(), 1);
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_FALSE(terminal.blink());
    // 39 and 49 are the SGR codes for the default foreground and background, so the prompt does
    // not inherit the game's colours.
    EXPECT_EQ(terminal.foreground(), 39);
    EXPECT_EQ(terminal.background(), 49);
}

TEST(TerminalSession, OnlyOneSessionAtATime) {
    Pty pty;
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave());
    // The refusal depends on the first session being active, not on its object existing: after
    // finish() a new one is accepted although the old object is still in scope.
    EXPECT_THROW(TerminalSession(display, pty.slave(), pty.slave()), std::logic_error);
    session.finish();
    EXPECT_NO_THROW(TerminalSession(display, pty.slave(), pty.slave()));
}

// A session's input and output when it is not on a terminal: the keys through a pipe, the
// screen written into a file of the folder. Whatever is still open is closed at the end.
class PipedInput {
public:
    explicit PipedInput(const testing::TempFolder& folder) {
        if (::pipe(keys_) != 0) ADD_FAILURE() << "pipe failed";
        output_ = ::open((folder.path() / "screen").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        EXPECT_GE(output_, 0);
    }
    ~PipedInput() {
        for (const int fd : {keys_[0], keys_[1], output_})
            if (fd >= 0) ::close(fd);
    }
    PipedInput(const PipedInput&) = delete;
    PipedInput& operator=(const PipedInput&) = delete;

    int input() const { return keys_[0]; }
    int output() const { return output_; }
    // Sends the keys and then the input's end. Returns whether every key was taken.
    bool typeAndEnd(std::string_view keys) {
        const bool taken = ::write(keys_[1], keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
        ::close(keys_[1]);
        keys_[1] = -1;
        return taken;
    }

private:
    int keys_[2] = {-1, -1};
    int output_ = -1;
};

TEST(TerminalSession, EndOfPipedInputEndsTheReadsAfterTheLastKey) {
    const testing::TempFolder folder;
    PipedInput piped(folder);
    Display display;
    TerminalSession session(display, piped.input(), piped.output());
    EXPECT_FALSE(session.windowTooSmall());  // output not a terminal: taken as 80 x 25
    ASSERT_TRUE(piped.typeAndEnd("1\r\n2\x1b"));
    std::string keys;
    for (int i = 0; i < 4; ++i) keys += keyText(session.waitKey());
    EXPECT_EQ(keys, "1<Enter>2<Other>");
    EXPECT_THROW(session.waitKey(), EndOfInput);
    EXPECT_THROW(session.waitKey(), EndOfInput);
    EXPECT_THROW(session.poll(), EndOfInput);
}

// Keys piped in and then the end of the input, seen while the program pauses after an answer
// out of range or while it reads a long object list (which heeds the user between reads): the
// run goes on, and the next prompts take the keys piped before the end, as if the pause or the
// reading had not been there. Only then does the input's end end the run.
TEST(TerminalSession, EndOfPipedInputDuringAPauseOrALongReadWaitsForTheKeysBeforeIt) {
    const testing::TempFolder folder;
    for (const bool pause : {true, false}) {
        SCOPED_TRACE(pause ? "during the pause" : "during a long read");
        PipedInput piped(folder);
        Display display;
        TerminalSession session(display, piped.input(), piped.output());
        ASSERT_TRUE(piped.typeAndEnd("1985\r3\r"));
        if (pause) {
            EXPECT_NO_THROW(session.wait(50ms));
        } else {
            // Once per block of the file: the first read takes the keys, a later one the end.
            for (int block = 0; block < 3; ++block) EXPECT_NO_THROW(session.heed());
        }
        std::string keys;
        for (int i = 0; i < 7; ++i) keys += keyText(session.waitKey());
        EXPECT_EQ(keys, "1985<Enter>3<Enter>");
        EXPECT_THROW(session.waitKey(), EndOfInput);
    }
}

// A terminal gone is another thing: no key typed before it is acted on, the pause and the
// reading end at once.
TEST(TerminalSession, AHungUpTerminalEndsAPauseAndALongReadAtOnce) {
    for (const bool pause : {true, false}) {
        SCOPED_TRACE(pause ? "during the pause" : "during a long read");
        Pty pty;
        Display display;
        TerminalSession session(display, pty.slave(), pty.slave());
        pty.hangUp();
        const auto start = std::chrono::steady_clock::now();
        if (pause) {
            EXPECT_THROW(session.wait(5s), EndOfInput);
        } else {
            EXPECT_THROW(session.heed(), EndOfInput);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    }
}

TEST(TerminalSession, AHungUpTerminalIsTheEndOfInput) {
    Pty pty;
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave());
    pty.hangUp();
    EXPECT_THROW(session.waitKey(), EndOfInput);
}

TEST(TerminalSession, AnOutputThatCanNoLongerBeWrittenEndsTheRunWhileKeysStillCome) {
    int input[2], output[2];
    ASSERT_EQ(::pipe(input), 0);
    ASSERT_EQ(::pipe(output), 0);
    ::close(output[0]);  // the reader is gone
    // Keys are waiting and the input stays open, so it can only be the output that ends the run.
    ASSERT_EQ(::write(input[1], "abc\r", 4), 4);
    Display display;
    {
        TerminalSession session(display, input[0], output[1]);
        try {
            // The screen is presented before a key is handed out, so the failed write is noticed
            // first and reported as SIGPIPE, as if that signal had come.
            session.waitKey();
            ADD_FAILURE() << "a key was handed out with nowhere to show it";
        } catch (const SignalRequest& request) {
            EXPECT_EQ(request.signal, SIGPIPE);
        }
        EXPECT_THROW(session.ring(), SignalRequest);
        EXPECT_THROW(session.wait(1ms), SignalRequest);
    }
    for (int fd : {input[0], input[1], output[1]}) ::close(fd);
}

class TerminationSignal : public ::testing::TestWithParam<int> {};

TEST_P(TerminationSignal, EndsTheWaitAndTheTerminalIsGivenBack) {
    const int signal = GetParam();
    // A null new action only reads the current one, kept here to check that the session puts the
    // same handler back.
    struct sigaction previous {};
    ::sigaction(signal, nullptr, &previous);
    Pty pty;
    const termios before = pty.mode();
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave());
    ::raise(signal);
    try {
        // The signal was raised before the wait began, so it must have been remembered; a wait
        // that noticed only new signals would block here.
        session.waitKey();
        ADD_FAILURE() << "no SignalRequest";
    } catch (const SignalRequest& request) {
        EXPECT_EQ(request.signal, signal);
    }
    session.finish();
    EXPECT_TRUE(SameMode(before, pty.mode()));
    struct sigaction after {};
    ::sigaction(signal, nullptr, &after);
    EXPECT_EQ(after.sa_handler, previous.sa_handler);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP));

TEST(TerminalSession, ASignalEndsAPauseToo) {
    Pty pty;
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave());
    ::raise(SIGTERM);
    EXPECT_THROW(session.wait(60s), SignalRequest);
}

// A Ctrl-C typed during a pause (the one-second "INPUT OUT OF RANGE") ends it at once.
TEST(TerminalSession, ACtrlCEndsAPause) {
    Pty pty;
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave());
    // The thread uses the pty by reference and has to be joined before the test ends. The checks
    // in between are EXPECTs, since an early return would destroy a joinable thread and terminate
    // the program.
    std::thread typist([&] {
        std::this_thread::sleep_for(100ms);
        pty.type("\x03");
    });
    const auto began = std::chrono::steady_clock::now();
    EXPECT_THROW(session.wait(5s), BreakRequest);
    // The limit lies well between the 100 ms before the key and the full 5 s, so it tells an ended
    // pause from one that ran out.
    EXPECT_LT(std::chrono::steady_clock::now() - began, 2s);
    typist.join();
}

TEST(TerminalSession, APauseShowsTheScreenAndLeavesTypedKeysForLater) {
    Pty pty;
    Display display;
    TextScreen& screen = display.text();
    TerminalSession session(display, pty.slave(), pty.slave());
    screen.write("INPUT OUT OF RANGE");
    // Typed before the pause starts, so the pause may well read it while watching for Ctrl-C; it
    // still has to come out of the next waitKey.
    pty.type("5");
    session.wait(20ms);
    EXPECT_TRUE(pty.waitForText("INPUT OUT OF RANGE"));
    EXPECT_EQ(keyText(session.waitKey()), "5");
}

// An output that reads nothing, a terminal or a pipe: the session's write must wait, and
// while it waits a termination signal or a typed Ctrl-C still ends the run, the terminal given
// back in its mode, the last screen given up after a moment.
struct BlockedOutputCase {
    const char* output;  // "terminal": the input's own terminal; "pipe": a pipe nobody reads
    // Becomes part of the test's name, where only letters and digits are suitable, hence "CtrlC".
    const char* ending;
    int signal;  // 0: Ctrl-C typed
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the case; otherwise
// it would print the bytes of the struct.
void PrintTo(const BlockedOutputCase& c, std::ostream* out) { *out << c.output << ", " << c.ending; }

class BlockedOutput : public ::testing::TestWithParam<BlockedOutputCase> {};

TEST_P(BlockedOutput, EndsTheRunWhileTheWriteWaits) {
    const BlockedOutputCase c = GetParam();
    const bool toPipe = std::string_view(c.output) == "pipe";
    Pty pty;
    int pipeFds[2] = {-1, -1};
    // Made in the terminal cases too, because the unblocking thread polls its read end whichever
    // output is used.
    ASSERT_EQ(::pipe(pipeFds), 0);
    const termios before = pty.mode();
    Display display;
    display.text().write("the screen the reader never takes");
    std::atomic<bool> done{false};
    // Declared outside the session's block so that it can go on reading until the session has been
    // destroyed. It starts after the last ASSERT, so no early return can leave it unjoined.
    std::thread unblocker;
    {
        TerminalSession session(display, pty.slave(), toPipe ? pipeFds[1] : pty.slave());
        if (toPipe) {
            // Filled through a descriptor of the test's own, so the session's stays blocking.
            const std::string path = "/proc/self/fd/" + std::to_string(pipeFds[1]);
            // Opening the path gives a separate open file description with its own flags; a dup
            // would share O_NONBLOCK with the session's descriptor.
            const int fill = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            ASSERT_GE(fill, 0);
            const std::string block(4096, '.');
            // The write returns -1 as soon as the pipe has no room for more, which ends the
            // filling.
            while (::write(fill, block.data(), block.size()) > 0) {
            }
            ::close(fill);
        } else {
            pty.stopReadingAndFill();
        }
        // A session that does not answer would wait for ever: after a while the reader reads
        // again, so that it fails instead of hanging.
        unblocker = std::thread([&] {
            // 500 naps of 10 ms: the reader stays away for about 5 s, or less if the test is done
            // earlier.
            for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(10ms);
            pty.resumeReading();
            char sink[65536];
            while (!done) {
                pollfd fd{pipeFds[0], POLLIN, 0};
                if (::poll(&fd, 1, 10) > 0) [[maybe_unused]] const ssize_t n = ::read(pipeFds[0], sink, sizeof sink);
            }
        });
        if (c.signal != 0) ::raise(c.signal);
        else pty.type("\x03");
        const auto began = std::chrono::steady_clock::now();
        try {
            session.present();
            ADD_FAILURE() << "the write waited until the reader read again";
        } catch (const SignalRequest& request) {
            EXPECT_EQ(request.signal, c.signal);
        } catch (const BreakRequest&) {
            EXPECT_EQ(c.signal, 0);
        }
        session.finish();
        // Well under the 5 s after which the reader returns, so a pass cannot be owed to the
        // unblocking thread. The time includes finish(), which must also give up on the blocked
        // output.
        EXPECT_LT(std::chrono::steady_clock::now() - began, 2s);
        EXPECT_TRUE(SameMode(before, pty.mode()));
    }
    // Must come before the join, as the thread's reading loop ends only on this flag.
    done = true;
    unblocker.join();
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
}

INSTANTIATE_TEST_SUITE_P(Endings, BlockedOutput,
                         ::testing::Values(BlockedOutputCase{"terminal", "SIGTERM", SIGTERM},
                                           BlockedOutputCase{"terminal", "CtrlC", 0},
                                           BlockedOutputCase{"pipe", "SIGTERM", SIGTERM},
                                           BlockedOutputCase{"pipe", "SIGHUP", SIGHUP},
                                           BlockedOutputCase{"pipe", "CtrlC", 0}),
                         [](const auto& info) { return std::string(info.param.output) + info.param.ending; });

TEST(TerminalSession, TheBellRings) {
    Pty pty;
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave());
    session.ring();
    ASSERT_TRUE(pty.waitForText("\a"));
    EXPECT_EQ(shownOn(pty.output()).bells(), 1);
}

// The last request for a larger window in the output reads, row after row, the message for
// this size.
bool asksForALargerWindow(const std::string& output, int columns, int rows) {
    // The output accumulates, so only what follows the last clear counts; an earlier message for
    // another size is left out. With no clear yet the answer is false and the caller keeps
    // waiting.
    const std::size_t start = output.rfind(ClearTerminal);
    if (start == std::string::npos) return false;
    const TerminalEmulator terminal = shownOn(output.substr(start), columns, rows);
    std::string text;
    for (int row = 1; row <= rows; ++row) {
        const std::string line = terminal.rowTextTrimmed(row);
        if (line.empty()) continue;
        // Joining the rows with one space undoes the wrapping, which holds as long as no word is
        // wider than the window.
        text += (text.empty() ? "" : " ") + line;
    }
    return text == WindowTooSmallMessage(columns, rows);
}

TEST(TerminalSession, ATooSmallWindowAsksToGrowAndTheScreenFollowsWhenItDoes) {
    Pty pty(60, 20);
    Display display;
    TextScreen& screen = display.text();
    TerminalSession session(display, pty.slave(), pty.slave());
    screen.write("Year (1975-2000): ");
    session.present();
    EXPECT_TRUE(session.windowTooSmall());
    ASSERT_TRUE(pty.waitForOutput([](const std::string& out) { return asksForALargerWindow(out, 60, 20); }));
    EXPECT_EQ(pty.output().find("Year"), std::string::npos);

    pty.type("1");
    // Still too small: the key is kept for later, not handed out.
    for (int i = 0; i < 20; ++i) {
        // Each poll has the chance to read the key and must still hold it back, since the user
        // cannot see what it would answer.
        EXPECT_FALSE(session.poll().has_value());
        std::this_thread::sleep_for(1ms);
    }

    // Still one row and ten columns short, so the request must be written again with the new size.
    pty.resize(70, 24);
    ::raise(SIGWINCH);  // the pty is not our controlling terminal, so the kernel sends none
    EXPECT_FALSE(session.poll().has_value());
    ASSERT_TRUE(pty.waitForOutput([](const std::string& out) { return asksForALargerWindow(out, 70, 24); }));

    pty.resize(80, 25);
    ::raise(SIGWINCH);
    EXPECT_EQ(keyText(session.waitKey()), "1");
    EXPECT_FALSE(session.windowTooSmall());
    ASSERT_TRUE(pty.waitForText("Year"));
    // Everything is replayed at the final size, including the two requests to enlarge. The empty
    // rows below the first show that the full drawing removed them.
    const TerminalEmulator terminal = shownOn(pty.output());
    EXPECT_TRUE(terminal.faults().empty());
    EXPECT_EQ(terminal.rowTextTrimmed(1), "Year (1975-2000):");
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(terminal.rowTextTrimmed(row), "") << "row " << row;
}

TEST(TerminalSession, CtrlCGetsThroughATooSmallWindow) {
    Pty pty(40, 10);
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave());
    // The 9 would be held back in a window this small; the break is not, so the user can always
    // leave.
    pty.type("9\x03");
    EXPECT_EQ(keyText(session.waitKey()), "<Break>");
}

TEST(TerminalSession, KeysPassedInASmallWindowAreHandedOutThere) {
    Pty pty(60, 20);
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave());
    session.passKeysInSmallWindow();
    session.present();
    ASSERT_TRUE(pty.waitForOutput([](const std::string& out) { return asksForALargerWindow(out, 60, 20); }));
    pty.type("q\r");
    // Polled, so that a key held back fails the test instead of hanging it.
    const auto nextKey = [&]() -> std::string {
        for (int i = 0; i < 400; ++i) {
            if (const std::optional<Key> key = session.poll()) return keyText(*key);
            std::this_thread::sleep_for(5ms);
        }
        return "none";
    };
    EXPECT_EQ(nextKey(), "q");
    EXPECT_EQ(nextKey(), "<Enter>");
    EXPECT_TRUE(session.windowTooSmall());
}

TEST(TerminalSession, AResizeRedrawsEverything) {
    Pty pty;
    Display display;
    TextScreen& screen = display.text();
    TerminalSession session(display, pty.slave(), pty.slave());
    screen.write("kept");
    session.present();
    ASSERT_TRUE(pty.waitForText("kept"));
    const auto drawn = [&] { return shownOn(pty.output()).charactersWritten(); };
    // The cursor is shown again after the cells are drawn. Counting before that sequence arrives
    // could catch half a drawing.
    ASSERT_TRUE(pty.waitForOutput([](const std::string& out) { return out.find("\x1b[?25h") != std::string::npos; }));
    const int first = drawn();
    EXPECT_EQ(first, ScreenRows * ScreenColumns);
    pty.resize(100, 40);
    ::raise(SIGWINCH);
    session.wait(1ms);
    // Waits for at least two full drawings, then requires exactly two, 4000 characters, so one
    // resize causes one redraw and no more.
    ASSERT_TRUE(pty.waitForOutput([&](const std::string& out) { return shownOn(out).charactersWritten() >= 2 * first; }));
    EXPECT_EQ(drawn(), 2 * first);
    EXPECT_EQ(shownOn(pty.output()).rowTextTrimmed(1), "kept");
}

}  // namespace
}  // namespace zenovar
