// The real zenovar under a pseudo-terminal played by the test as a hostile user and a hostile
// terminal would play it: an object file that never ends, a printer nobody reads, a terminal
// that stops reading, absurd and slow answers to the start-up questions, a huge paste. In
// every case the program must answer at once, and leave the terminal's mode as it found it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/e2e/march_1985_entry.hpp"
#include "tests/terminal/pty.hpp"

namespace {

using namespace std::chrono_literals;

// A file that never ends within any test's time, where an endless device would otherwise stand:
// a tebibyte of holes, read as zero bytes and taking no room on the disk.
bool MakeEndlessFile(const std::filesystem::path& path) {
    const int made = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (made < 0) return false;
    const bool sized = ::ftruncate(made, off_t{1} << 40) == 0;
    ::close(made);
    return sized;
}
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Signals are answered within 1 s; twice that here, since other builds and tests load the
// machine. A program that does not answer at all never ends, so the bound still tells.
constexpr auto AnswerBound = 2s;

constexpr std::string_view Questions =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[14t\x1b[?2;1;0S\x1b[c";
constexpr std::string_view SixelStart = "\x1bP0;1;0q";
constexpr std::string_view SixelAttributes = "\x1b[?62;4;22c";
// A line end and the cursor shown: how the bytes that give the terminal back end.
constexpr std::string_view LeavingBytes = "\r\n\x1b[?25h";

using zenovar::testing::ProgramOnPty;
using zenovar::testing::EnterMarch1985;
using zenovar::testing::EnterMarch1985UpTo;
using zenovar::testing::ScreenOf;

// zenovar in a fresh folder on a pseudo-terminal of its own (a new session, the terminal its
// controlling one). The test plays the terminal: it reads what the program writes unless
// told to stop, answers the start-up questions as configured, and types.
class ProgramInTerminal {
public:
    struct Terminal {
        std::vector<std::string> answers;      // sent once the questions have arrived
        std::chrono::milliseconds byteSpacing{0};  // between answer bytes; 0: all at once
        unsigned short xpixel = 0;             // the window in pixels as the driver reports it
        unsigned short ypixel = 0;
        unsigned short columns = 80;           // the window in cells
        unsigned short rows = 25;
    };

    ProgramInTerminal() : ProgramInTerminal(Terminal{}) {}
    explicit ProgramInTerminal(Terminal terminal)
        : terminal_(std::move(terminal)),
          program_("/tmp/zenovar-answers", {terminal_.columns, terminal_.rows, terminal_.xpixel, terminal_.ypixel}) {}

    const fs::path& folder() const { return program_.folder(); }

    void start(int output = -1) { program_.start(output); }

    const std::string& output() const { return output_; }
    std::string row(int number) const { return ScreenOf(output_).rowTextTrimmed(number); }
    int bells() const { return ScreenOf(output_).bells(); }
    pid_t pid() const { return program_.pid(); }

    // Pumps until the screen shows the text in output written after `from`; false after a
    // generous bound, so a fault fails instead of hanging.
    bool waitFor(std::string_view text, std::size_t from = 0) {
        const auto end = Clock::now() + 10s;
        while (output_.size() < from || ScreenOf(output_.substr(std::min(from, output_.size()))).allText().find(text) ==
                                            std::string::npos) {
            if (Clock::now() > end || !pump(20ms)) return false;
        }
        return true;
    }
    bool waitForBytes(std::string_view bytes, std::size_t from) {
        const auto end = Clock::now() + 10s;
        while (output_.find(bytes, from) == std::string::npos) {
            if (Clock::now() > end || !pump(20ms)) return false;
        }
        return true;
    }
    // Types the answer once its prompt has been written after `from`, which moves past it.
    bool answer(std::string_view prompt, std::string_view text, std::size_t& from) {
        if (!waitFor(prompt, from)) return false;
        from = output_.size();
        type(std::string(text) + "\r");
        return true;
    }
    // Keys as typed: queued, and sent as the terminal takes them, after any answer being sent.
    void type(std::string_view keys) { typed_ += keys; }
    bool allTyped() const { return typed_.empty(); }
    void stopReading() { reading_ = false; }
    void pumpFor(std::chrono::milliseconds duration) {
        const auto end = Clock::now() + duration;
        while (Clock::now() < end) pump(10ms);
    }
    bool answersSent() const { return answering_.empty() && answered_; }
    void hangUp() { program_.hangUp(); }

    // The exit status (128 + the signal for a killed program) once it has ended, pumping
    // meanwhile; -1 when it has not ended within the bound.
    int exitStatus(std::chrono::milliseconds bound = 10s) {
        const auto end = Clock::now() + bound;
        while (!program_.exited() && Clock::now() < end) {
            rusage usage{};
            if (const std::optional<int> status = program_.ended(&usage)) {
                status_ = *status;
                peakKilobytes_ = usage.ru_maxrss;
                break;
            }
            // A terminal that reads nothing still sends the keys typed.
            if (program_.master() >= 0) pump(5ms);
            else std::this_thread::sleep_for(5ms);
        }
        if (program_.exited() && program_.master() >= 0) {
            reading_ = true;
            while (pump(20ms) && moreArrived_) {
            }
        }
        return program_.exited() ? status_ : -1;
    }
    long peakKilobytes() const { return peakKilobytes_; }
    bool modeRestored() const { return program_.modeRestored(); }

private:
    // One round: writes what is due (answer bytes, then typed keys between answers), reads
    // what has come. False once nothing more can come.
    bool pump(std::chrono::milliseconds timeout) {
        moreArrived_ = false;
        if (program_.master() < 0) return false;
        sendDue();
        pollfd fd{program_.master(), static_cast<short>(reading_ ? POLLIN : 0), 0};
        const int ready = ::poll(&fd, 1, static_cast<int>(timeout.count()));
        if (ready > 0 && reading_ && (fd.revents & POLLIN)) {
            if (program_.readInto(output_) > 0) moreArrived_ = true;
            else if (program_.exited()) return false;
        }
        if (!answered_ && output_.find(Questions) != std::string::npos) {
            answered_ = true;
            for (const std::string& answer : terminal_.answers) answering_.push_back(answer);
            nextAnswerByte_ = Clock::now();
        }
        return !program_.exited() || moreArrived_;
    }
    void sendDue() {
        while (!answering_.empty() && Clock::now() >= nextAnswerByte_) {
            std::string& answer = answering_.front();
            const std::size_t count = terminal_.byteSpacing.count() == 0 ? answer.size() : 1;
            const ssize_t n = program_.write(std::string_view(answer).substr(0, count));
            if (n <= 0) return;
            answer.erase(0, static_cast<std::size_t>(n));
            answerBegun_ = !answer.empty();
            if (answer.empty()) answering_.pop_front();
            nextAnswerByte_ = Clock::now() + terminal_.byteSpacing;
        }
        // A key falls between two answers, never inside one.
        if (!answerBegun_) sendTyped();
    }
    void sendTyped() {
        while (!typed_.empty()) {
            const ssize_t n = program_.write(std::string_view(typed_).substr(0, 4096));
            if (n <= 0) return;
            typed_.erase(0, static_cast<std::size_t>(n));
        }
    }

    Terminal terminal_;
    ProgramOnPty program_;
    std::string output_;
    std::string typed_;
    std::deque<std::string> answering_;
    Clock::time_point nextAnswerByte_;
    bool answered_ = false;
    bool answerBegun_ = false;
    bool reading_ = true;
    bool moreArrived_ = false;
    int status_ = -1;
    long peakKilobytes_ = 0;
};

// How the user or the system asks the run to end, and the status that answers it.
struct Ending {
    const char* name;
    int signal;  // 0: Ctrl-C typed
    int status;
};
constexpr Ending Endings[] = {{"SIGTERM", SIGTERM, 143}, {"SIGINT", SIGINT, 130}, {"SIGHUP", SIGHUP, 129}, {"Ctrl-C", 0, 130}};

void AskToEnd(ProgramInTerminal& terminal, const Ending& ending) {
    if (ending.signal != 0) ::kill(terminal.pid(), ending.signal);
    else terminal.type("\x03");
}

// Ends the program as the ending asks while it waits, and checks that it answered in time,
// with the ending's status, "*Break*" for Ctrl-C where the terminal reads the output, and the
// terminal's mode as it was.
void ExpectAnswered(ProgramInTerminal& terminal, const Ending& ending, bool outputRead = true) {
    const auto asked = Clock::now();
    AskToEnd(terminal, ending);
    const int status = terminal.exitStatus(10s);
    const auto took = Clock::now() - asked;
    EXPECT_EQ(status, ending.status) << ending.name;
    EXPECT_LT(took, AnswerBound) << ending.name << " answered after "
                                 << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    if (ending.signal == 0 && outputRead) {
        EXPECT_NE(ScreenOf(terminal.output()).allText().find("*Break*"), std::string::npos);
    }
    EXPECT_TRUE(terminal.modeRestored()) << ending.name;
}

// --- An object file that never ends, or blocks ---------------------------------------------

TEST(AlwaysAnswers, AnObjectFileThatNeverEndsOrNeverComesEndsTheRunAsAPromptWould) {
    for (const char* kind : {"endless file", "FIFO nobody writes"}) {
        for (const Ending& ending : Endings) {
            SCOPED_TRACE(std::string(kind) + ", " + ending.name);
            ProgramInTerminal terminal;
            const fs::path file = terminal.folder() / "ENDLESS.DAT";
            if (kind[0] == 'e') ASSERT_TRUE(MakeEndlessFile(file));
            else ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
            terminal.start();
            EnterMarch1985(terminal, "3", "ENDLESS.DAT");
            // Reading (or waiting for) the file by now.
            terminal.pumpFor(500ms);
            ExpectAnswered(terminal, ending);
        }
    }
}

TEST(AlwaysAnswers, AVanishedTerminalEndsTheReadingOfAnEndlessFile) {
    ProgramInTerminal terminal;
    ASSERT_TRUE(MakeEndlessFile(terminal.folder() / "ENDLESS.DAT"));
    terminal.start();
    EnterMarch1985(terminal, "3", "ENDLESS.DAT");
    terminal.pumpFor(500ms);
    terminal.hangUp();
    // The kernel sends SIGHUP with the hang-up, and the input ends: whichever the program
    // sees first ends the run, as at a prompt, with SIGHUP's status or the end of input's.
    // (No mode to compare: a terminal that hung up takes none.)
    const int status = terminal.exitStatus(AnswerBound);
    EXPECT_TRUE(status == 129 || status == 0) << "status " << status;
}

TEST(AlwaysAnswers, AFifoThatAWriterFeedsIsReadAsAnyFile) {
    ProgramInTerminal terminal;
    const fs::path file = terminal.folder() / "FED.DAT";
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    // The writer opens once the program does, as a shell's <(command) does, and is slow.
    std::thread writer([&] {
        const int fd = ::open(file.c_str(), O_WRONLY);
        if (fd < 0) return;
        std::this_thread::sleep_for(300ms);
        const std::string records = "5.5,0,-5,0,1\n6.5,0,10,0,2\n";
        [[maybe_unused]] const ssize_t a = ::write(fd, records.data(), records.size());
        std::this_thread::sleep_for(300ms);
        [[maybe_unused]] const ssize_t b = ::write(fd, "999,0,0,0,0\n", 12);
        ::close(fd);
    });
    terminal.start();
    const std::size_t from = EnterMarch1985(terminal, "3", "FED.DAT");
    EXPECT_TRUE(terminal.waitFor("DONE", from));
    writer.join();
    terminal.type("x");
    std::size_t menu = terminal.output().size();
    EXPECT_TRUE(terminal.answer("Enter Option: ?", "12", menu));
    EXPECT_EQ(terminal.exitStatus(), 0);
    EXPECT_TRUE(terminal.modeRestored());
}

TEST(AlwaysAnswers, TheChartToolEndsOnASignalWhileItWaitsForAnObjectFile) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        ProgramInTerminal folder;
        const fs::path file = folder.folder() / "NOBODY.DAT";
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (::chdir(folder.folder().c_str()) != 0) ::_exit(126);
            ::execl(ZENOVAR_CHART, "zenovar-chart", "--year", "1985", "--month", "3", "--day", "1", "--hour", "22",
                    "--west-longitude", "80", "--latitude", "40", "--horizon", "s", "--option", "3", "--object-file",
                    "NOBODY.DAT", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::this_thread::sleep_for(500ms);
        const auto asked = Clock::now();
        ::kill(pid, signal);
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0 && Clock::now() - asked < 10s) std::this_thread::sleep_for(5ms);
        EXPECT_LT(Clock::now() - asked, AnswerBound);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
        if (Clock::now() - asked >= 10s) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
}

// --- The printer nobody reads ---------------------------------------------------------------

TEST(AlwaysAnswers, APrinterNobodyReadsDoesNotKeepTheUserWaiting) {
    for (const Ending& ending : Endings) {
        SCOPED_TRACE(ending.name);
        ProgramInTerminal terminal;
        ASSERT_EQ(::mkfifo((terminal.folder() / "ZENOVAR.PRN").c_str(), 0600), 0);
        terminal.start();
        const std::size_t entered = EnterMarch1985(terminal);
        ASSERT_TRUE(terminal.waitFor("DONE", entered));
        terminal.type("x");
        std::size_t from = terminal.output().size();
        ASSERT_TRUE(terminal.answer("Enter Option: ?", "9", from));
        // Well inside the printer's 10 s time limit.
        terminal.pumpFor(500ms);
        ExpectAnswered(terminal, ending);
    }
}

// --- A terminal that stops reading -----------------------------------------------------------

TEST(AlwaysAnswers, ATerminalThatStopsReadingStillEndsOnATerminationSignal) {
    for (const Ending& ending : Endings) {
        SCOPED_TRACE(ending.name);
        // A large window of sixel pixels: a chart of several hundred kilobytes, far more than
        // the pseudo-terminal holds.
        ProgramInTerminal terminal({{std::string(SixelAttributes)}, 0ms, 4000, 3000});
        terminal.start();
        EnterMarch1985(terminal);
        while (!terminal.allTyped()) terminal.pumpFor(10ms);
        terminal.stopReading();
        terminal.pumpFor(1000ms);
        // The keys still come: a typed Ctrl-C ends the run as a signal does (its "*Break*" is
        // drawn for a terminal that reads again within a moment; this one never does).
        ExpectAnswered(terminal, ending, false);
        EXPECT_NE(terminal.output().find(SixelStart), std::string::npos) << "no sixels were sent";
    }
}

// Keys from the terminal, the output into a pipe nobody reads (`zenovar | sleep 1000`): the
// program waits in its first write, and must still end at once, the terminal's mode restored.
TEST(AlwaysAnswers, AnOutputPipeNobodyReadsStillEndsTheRun) {
    for (const Ending& ending : Endings) {
        if (ending.signal == SIGINT) continue;  // caught exactly as SIGTERM is
        SCOPED_TRACE(ending.name);
        int pipeFds[2];
        ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
        // Full before the program starts, so its first screen must wait.
        ::fcntl(pipeFds[1], F_SETFL, O_NONBLOCK);
        const std::string block(4096, '.');
        while (::write(pipeFds[1], block.data(), block.size()) > 0) {
        }
        ::fcntl(pipeFds[1], F_SETFL, 0);
        ProgramInTerminal terminal;
        terminal.start(pipeFds[1]);
        ::close(pipeFds[1]);
        // Started and in raw mode by now, waiting to write its title.
        terminal.pumpFor(500ms);
        ExpectAnswered(terminal, ending, false);
        ::close(pipeFds[0]);
    }
}

// At the Hour prompt, ten answers out of range pasted and a Ctrl-C after them: each would
// pause a second for "INPUT OUT OF RANGE"; the break ends the run before them.
TEST(AlwaysAnswers, ACtrlCAfterAnswersOutOfRangeEndsTheRunBeforeTheirPauses) {
    ProgramInTerminal terminal;
    terminal.start();
    EnterMarch1985UpTo(terminal, "Hour (0-24): ?");
    ASSERT_FALSE(HasFailure());
    std::string paste;
    for (int i = 0; i < 10; ++i) paste += "99\r";
    terminal.type(paste);
    ExpectAnswered(terminal, Endings[3]);
}

// The suspend key typed in raw mode stops the program as SIGTSTP does, after the keys before
// it and before those after it. Here the program leads a process group no shell controls, so
// the stop itself does not happen (the kernel drops it), but everything around it does: the
// terminal is given back and taken again, and the screen drawn anew.
TEST(AlwaysAnswers, TheSuspendKeyIsNoKeyAndStopsBetweenTheKeysAroundIt) {
    ProgramInTerminal terminal;
    terminal.start();
    ASSERT_TRUE(terminal.waitFor("Press any key to begin"));
    // At the title: the stop and the return are not a key press, so the title still waits.
    std::size_t from = terminal.output().size();
    terminal.type("\x1a");
    ASSERT_TRUE(terminal.waitForBytes(std::string(LeavingBytes), from));
    terminal.pumpFor(500ms);
    EXPECT_NE(ScreenOf(terminal.output()).allText().find("Press any key to begin"), std::string::npos);
    EXPECT_EQ(ScreenOf(terminal.output()).allText().find("Year"), std::string::npos) << "a phantom key";
    terminal.type("x");
    ASSERT_TRUE(terminal.waitFor("Year (1975-2000): ?", from));
    // "1", then at once after it is drawn (the next draw not yet due) "2", Ctrl-Z, "34" in one
    // write: the screen the shell finds at the stop shows none of the keys after the Ctrl-Z
    // (those before it it may show); back from the stop, all four.
    terminal.type("1");
    ASSERT_TRUE(terminal.waitFor("Year (1975-2000): ? 1", from));
    from = terminal.output().size();
    terminal.type("2\x1a" "34");
    ASSERT_TRUE(terminal.waitForBytes(std::string(LeavingBytes), from));
    const std::size_t stop = terminal.output().find(LeavingBytes, from);
    const std::string atStop = ScreenOf(terminal.output().substr(0, stop)).rowTextTrimmed(5);
    EXPECT_TRUE(atStop == "Year (1975-2000): ? 1" || atStop == "Year (1975-2000): ? 12") << atStop;
    ASSERT_TRUE(terminal.waitFor("Year (1975-2000): ? 1234", from));
    ExpectAnswered(terminal, Endings[3]);
}

// --- Absurd answers ---------------------------------------------------------------------------

TEST(AlwaysAnswers, AnAbsurdTerminalGetsABoundedPictureInBoundedMemory) {
    struct Case {
        const char* name;
        std::string answer;
        unsigned short xpixel, ypixel;
        bool picture;  // false: the answer is beyond any screen, so the symbol chart
    };
    const Case cases[] = {
        {"cells of 1000 x 1000 pixels", "\x1b[6;1000;1000t", 0, 0, true},
        {"a text area of 1000000 x 1000000 pixels", "\x1b[4;1000000;1000000t", 0, 0, false},
        {"a window of 65535 x 65535 pixels", "", 65535, 65535, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramInTerminal terminal({{c.answer + std::string(SixelAttributes)}, 0ms, c.xpixel, c.ypixel});
        terminal.start();
        const std::size_t entered = EnterMarch1985(terminal);
        if (c.picture) {
            ASSERT_TRUE(terminal.waitForBytes(SixelStart, entered));
            const std::size_t picture = terminal.output().find(SixelStart, entered);
            ASSERT_TRUE(terminal.waitForBytes("\x1b\\", picture));
            // The raster attributes give the picture's size: no more than 8192 x 8192.
            const std::size_t raster = terminal.output().find("\"1;1;", picture);
            ASSERT_NE(raster, std::string::npos);
            int width = 0, height = 0;
            ASSERT_EQ(std::sscanf(terminal.output().c_str() + raster, "\"1;1;%d;%d", &width, &height), 2);
            EXPECT_GT(width, 0);
            EXPECT_LE(width, 8192);
            EXPECT_LE(height, 8192);
        } else {
            ASSERT_TRUE(terminal.waitFor("DONE", entered));
            EXPECT_EQ(terminal.output().find(SixelStart, entered), std::string::npos);
        }
        terminal.type("x");
        std::size_t from = terminal.output().size();
        ASSERT_TRUE(terminal.answer("Enter Option: ?", "12", from));
        EXPECT_EQ(terminal.exitStatus(), 0);
        EXPECT_TRUE(terminal.modeRestored());
#ifndef ZENOVAR_SANITIZED
        // The whole program's peak, as the kernel counted it (the sanitizers' shadow memory
        // would count too, so only the plain build is measured).
        EXPECT_LT(terminal.peakKilobytes(), 50 * 1024) << "peak " << terminal.peakKilobytes() << " KB";
#endif
    }
}

// A window of absurd size in cells, on a terminal that shows no pictures: the symbol chart is
// bounded as the pictures are, and the whole run stays small.
TEST(AlwaysAnswers, AHugeWindowGetsABoundedSymbolChartInBoundedMemory) {
    for (const unsigned short size : {5000, 20000, 65535}) {
        SCOPED_TRACE(std::to_string(size) + " x " + std::to_string(size) + " cells");
        ProgramInTerminal::Terminal window;
        window.columns = window.rows = size;
        ProgramInTerminal terminal(window);
        terminal.start();
        const std::size_t entered = EnterMarch1985(terminal);
        ASSERT_TRUE(terminal.waitForBytes("DONE", entered));
        // No row or column beyond the bound is written to.
        EXPECT_EQ(terminal.output().find("\x1b[1001;", entered), std::string::npos);
        terminal.type("x");
        std::size_t from = terminal.output().size();
        ASSERT_TRUE(terminal.answer("Enter Option: ?", "12", from));
        EXPECT_EQ(terminal.exitStatus(), 0);
        EXPECT_TRUE(terminal.modeRestored());
#ifndef ZENOVAR_SANITIZED
        EXPECT_LT(terminal.peakKilobytes(), 50 * 1024) << "peak " << terminal.peakKilobytes() << " KB";
#endif
    }
}

// --- Slow answers -----------------------------------------------------------------------------

TEST(AlwaysAnswers, AnswersArrivingByteByByteNeverReachAPrompt) {
    struct Case {
        std::chrono::milliseconds spacing;
        std::vector<std::string> answers;
    };
    const Case cases[] = {
        {60ms, {"\x1b_Gi=31;ENOENT:no\x1b\\", "\x1b[6;20;10t", "\x1b[4;500;800t", "\x1b[?2;0;1000;1000S",
                std::string(SixelAttributes)}},
        {200ms, {"\x1b[6;20;10t", std::string(SixelAttributes)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spacing.count()) + " ms apart");
        ProgramInTerminal terminal({c.answers, c.spacing, 0, 0});
        terminal.start();
        ASSERT_TRUE(terminal.waitFor("Press any key to begin"));
        std::size_t from = terminal.output().size();
        terminal.type("\r");
        ASSERT_TRUE(terminal.waitFor("Year (1975-2000): ?", from));
        // Every answer byte has come, and a little more time has passed.
        for (int i = 0; i < 1000 && !terminal.answersSent(); ++i) terminal.pumpFor(20ms);
        EXPECT_TRUE(terminal.answersSent());
        terminal.pumpFor(800ms);
        EXPECT_EQ(terminal.row(5), "Year (1975-2000): ?");
        from = terminal.output().size();
        terminal.type("1985\r");
        EXPECT_TRUE(terminal.waitFor("Month (1-12): ?", from));
        EXPECT_EQ(terminal.row(5), "Year (1975-2000): ? 1985");
        ExpectAnswered(terminal, Endings[3]);
    }
}

// --- A large paste ----------------------------------------------------------------------------

TEST(AlwaysAnswers, AMegabytePasteAtAPromptIsTakenQuicklyWithFewBells) {
    ProgramInTerminal terminal;
    terminal.start();
    ASSERT_TRUE(terminal.waitFor("Press any key to begin"));
    std::size_t from = terminal.output().size();
    terminal.type("\r");
    ASSERT_TRUE(terminal.waitFor("Year (1975-2000): ?", from));
    const int bellsBefore = terminal.bells();
    const auto pasted = Clock::now();
    // A megabyte of digits and no Enter: the line fills and every key after it is refused.
    terminal.type(std::string(1 << 20, '7'));
    while (!terminal.allTyped() && Clock::now() - pasted < 60s) terminal.pumpFor(10ms);
    ASSERT_TRUE(terminal.allTyped());
    // The Ctrl-C after it acts once the paste is taken. The time the whole takes against its
    // budget of 1 s is measured by bench/paste_bench.cpp; here only a loose bound.
    const Ending ctrlC = Endings[3];
    AskToEnd(terminal, ctrlC);
    const int status = terminal.exitStatus(10s);
    EXPECT_LT(Clock::now() - pasted, 10s);
    EXPECT_EQ(status, 130);
    EXPECT_NE(ScreenOf(terminal.output()).allText().find("*Break*"), std::string::npos);
    EXPECT_LE(terminal.bells() - bellsBefore, 20) << "one bell per refused key";
    EXPECT_TRUE(terminal.modeRestored());
}

}  // namespace
