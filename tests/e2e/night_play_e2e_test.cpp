// zenovar-chart --play on a pseudo-terminal of its own: the frames step on the screen (the
// chart's time line in symbols, as a terminal that answers no question gets it), Space pauses,
// the arrows step, a resize is drawn anew, and every way out ends with its status and the
// terminal's mode as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/terminal/pty.hpp"

namespace {

using namespace std::chrono_literals;

// 1985 March 1 from 22 h, frames an hour apart: 22 h, 23 h, March 2 0 h, ...
const std::vector<std::string> NightArguments = {
    "--year", "1985", "--month", "3", "--day", "1", "--hour", "22", "--west-longitude", "80",
    "--latitude", "40", "--horizon", "S", "--every", "60"};

class NightOnPty {
public:
    // Three frames unless told, in a window of 80 x 25 unless told.
    explicit NightOnPty(const std::string& delayMilliseconds, zenovar::testing::PtyWindow window = {},
                        const std::string& frames = "3", const std::vector<std::string>& more = {})
        : program_("/tmp/zenovar-night", window) {
        std::vector<std::string> arguments = NightArguments;
        arguments.insert(arguments.end(), more.begin(), more.end());
        arguments.insert(arguments.end(), {"--frames", frames, "--delay", delayMilliseconds, "--play"});
        program_.start(ZENOVAR_CHART, arguments);
    }
    // The chart tool with exactly these arguments, and these variables set over the xterm's.
    using Variables = std::vector<std::pair<std::string, std::string>>;
    NightOnPty(const std::vector<std::string>& arguments, const Variables& variables,
               zenovar::testing::PtyWindow window = {})
        : program_("/tmp/zenovar-night", window) {
        for (const auto& [name, value] : variables) program_.setEnvironment(name, value);
        settingsBefore_ = sttySettings();
        program_.start(ZENOVAR_CHART, arguments);
    }

    // The screen as the output after `from` leaves it (the chart is drawn whole each time).
    std::string screenText(std::size_t from = 0) const {
        return zenovar::testing::ScreenOf(std::string_view(output_).substr(std::min(from, output_.size()))).allText();
    }
    // Reads until the screen shows the text in output after `from`; false after a generous
    // bound, so a fault fails instead of hanging.
    bool waitFor(std::string_view text, std::size_t from = 0) {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (screenText(from).find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > end) return false;
            readSome(50);
        }
        return true;
    }
    // Reads whatever comes for the duration.
    void readFor(std::chrono::milliseconds duration) {
        const auto end = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < end) readSome(10);
    }
    void type(std::string_view keys) {
        if (program_.write(keys) != static_cast<ssize_t>(keys.size())) throw std::runtime_error("write");
    }
    void resize(unsigned short columns, unsigned short rows) {
        winsize size{};
        size.ws_col = columns;
        size.ws_row = rows;
        ::ioctl(program_.master(), TIOCSWINSZ, &size);  // the driver signals SIGWINCH itself
    }
    std::optional<int> exitStatus() {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < end) {
            readSome(20);
            if (const std::optional<int> status = program_.ended()) return status;
        }
        return std::nullopt;
    }
    bool modeRestored() const { return program_.modeRestored(); }
    // The terminal's settings as `stty -g` writes them, read from the terminal's own side.
    std::string sttySettings() const {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe");
        const pid_t child = ::fork();
        if (child < 0) throw std::runtime_error("fork");
        if (child == 0) {
            ::dup2(program_.slave(), 0);
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            ::execlp("stty", "stty", "-g", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        std::string settings;
        char buffer[512];
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) settings.append(buffer, static_cast<std::size_t>(n));
        ::close(out[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("stty -g failed");
        return settings;
    }
    // What `stty -g` wrote before the program started (with the arguments' constructor).
    std::string settingsBefore() const { return settingsBefore_; }
    std::size_t received() const { return output_.size(); }
    const std::string& output() const { return output_; }
    pid_t pid() const { return program_.pid(); }

private:
    void readSome(int milliseconds) {
        pollfd master{program_.master(), POLLIN, 0};
        if (::poll(&master, 1, milliseconds) > 0) program_.readInto(output_);
    }

    zenovar::testing::ProgramOnPty program_;
    std::string output_;
    std::string settingsBefore_;
};

// The time line of each frame: NumberText writes a positive number after a blank.
constexpr const char* Frame0 = "UT 22 ";
constexpr const char* Frame1 = "UT 23 ";
constexpr const char* Frame2 = "UT 0 ";

TEST(NightPlay, TheFramesStepAndLoopAndQEndsWithTheModeRestored) {
    NightOnPty night("150");
    ASSERT_TRUE(night.waitFor(Frame0));
    std::size_t from = night.received();
    ASSERT_TRUE(night.waitFor(Frame1, from));
    from = night.received();
    ASSERT_TRUE(night.waitFor(Frame2, from));
    from = night.received();
    ASSERT_TRUE(night.waitFor(Frame0, from)) << "the night loops";
    night.type("q");
    EXPECT_EQ(night.exitStatus(), 0);
    EXPECT_TRUE(night.modeRestored());
}

// The real sky's night plays as the program's own does, its title line naming its sky.
TEST(NightPlay, TheRealSkyPlaysToo) {
    NightOnPty night("150", {}, "3", {"--sky", "real"});
    ASSERT_TRUE(night.waitFor("REAL SKY OF THE DATE"));
    ASSERT_TRUE(night.waitFor(Frame1));
    night.type("q");
    EXPECT_EQ(night.exitStatus(), 0);
    EXPECT_TRUE(night.modeRestored());
}

TEST(NightPlay, SpacePausesTheArrowsStepAndAResizeIsDrawnAnew) {
    NightOnPty night("100");
    ASSERT_TRUE(night.waitFor(Frame1));
    night.type(" ");
    night.readFor(300ms);
    // Paused: the frames stop where they are, whatever the delay.
    const std::size_t paused = night.received();
    night.readFor(500ms);
    EXPECT_EQ(night.received(), paused) << "nothing is drawn while paused";
    const std::string shown = night.screenText();
    const char* const order[] = {Frame0, Frame1, Frame2};
    int at = -1;
    for (int i = 0; i < 3; ++i)
        if (shown.find(order[i]) != std::string::npos) at = i;
    ASSERT_GE(at, 0) << shown;

    std::size_t from = night.received();
    night.type("\x1b[C");  // right: the next frame
    ASSERT_TRUE(night.waitFor(order[(at + 1) % 3], from));
    from = night.received();
    night.type("\x1b[D");  // left: back again
    ASSERT_TRUE(night.waitFor(order[at], from));

    from = night.received();
    night.resize(81, 26);
    ASSERT_TRUE(night.waitFor(order[at], from)) << "the paused frame is drawn again after the resize";

    from = night.received();
    night.type(" ");  // resumes
    ASSERT_TRUE(night.waitFor(order[(at + 1) % 3], from));
    night.type("\x1b");  // Escape leaves too
    EXPECT_EQ(night.exitStatus(), 0);
    EXPECT_TRUE(night.modeRestored());
}

TEST(NightPlay, LeftOnTheFirstPausedFrameGoesToTheLast) {
    // 48 frames an hour apart from March 1, 22 h: the last, 47 hours on, is March 3, 21 h. A
    // delay of ten seconds keeps the first frame on until the pause.
    NightOnPty night("10000", {}, "48");
    ASSERT_TRUE(night.waitFor(Frame0));
    night.type(" ");
    night.readFor(200ms);
    const std::size_t from = night.received();
    night.type("\x1b[D");
    ASSERT_TRUE(night.waitFor("UT 21 ", from)) << night.screenText(from);
    EXPECT_NE(night.screenText(from).find("1985 3 3 "), std::string::npos) << night.screenText(from);
    night.type("q");
    EXPECT_EQ(night.exitStatus(), 0);
}

struct WayOutCase {
    const char* what;
    const char* key;
    zenovar::testing::PtyWindow window;
};

TEST(NightPlay, QShiftQAndEscapeEndTheNightInAnyWindow) {
    // A window below 80 x 25 shows the request for a larger one instead of the frames; the
    // play goes on behind it, and its way out still works.
    const WayOutCase cases[] = {
        {"q", "q", {}},
        {"Shift-Q or Caps Lock", "Q", {}},
        {"Escape", "\x1b", {}},
        {"q in a small window", "q", {60, 20}},
        {"Shift-Q in a small window", "Q", {60, 20}},
        {"Escape in a small window", "\x1b", {60, 20}},
    };
    for (const WayOutCase& c : cases) {
        NightOnPty night("100", c.window);
        const bool small = c.window.columns < 80;
        ASSERT_TRUE(night.waitFor(small ? "enlarge" : Frame0)) << c.what;
        night.readFor(150ms);
        night.type(c.key);
        EXPECT_EQ(night.exitStatus(), 0) << c.what;
        EXPECT_TRUE(night.modeRestored()) << c.what;
    }
}

TEST(NightPlay, CtrlCEndsWith130AndATerminationSignalWithItsStatus) {
    {
        NightOnPty night("100");
        ASSERT_TRUE(night.waitFor(Frame0));
        night.type("\x03");
        EXPECT_EQ(night.exitStatus(), 130);
        EXPECT_TRUE(night.modeRestored());
    }
    {
        NightOnPty night("100");
        ASSERT_TRUE(night.waitFor(Frame0));
        night.type(" ");  // paused, waiting for a key: the signal is answered all the same
        night.readFor(100ms);
        ::kill(night.pid(), SIGTERM);
        EXPECT_EQ(night.exitStatus(), 128 + SIGTERM);
        EXPECT_TRUE(night.modeRestored());
    }
}

// The UT hour of the time line on a screen ("... UT 18.15139   LST ..."); none when not shown
// whole.
std::optional<double> ShownHour(const std::string& screen) {
    const std::size_t at = screen.find("UT ");
    if (at == std::string::npos) return std::nullopt;
    const char* start = screen.c_str() + at + 3;
    char* end = nullptr;
    const double hour = std::strtod(start, &end);
    // Only a whole line counts: a read may stop within the number.
    if (end == start) return std::nullopt;
    while (*end == ' ') ++end;
    if (std::string_view(end).substr(0, 3) != "LST") return std::nullopt;
    return hour;
}

// The hour of the day in UT now, read from the system clock as the tool's --now reads it.
double ClockHour() {
    using namespace std::chrono;
    const auto seconds = duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
    return std::fmod(seconds, 86400.0) / 3600.0;
}

// How far `hour` lies after `from` on the 24-hour clock, in hours, from -12 to 12.
double HoursAfter(double hour, double from) {
    double d = std::fmod(hour - from + 36.0, 24.0) - 12.0;
    return d;
}

const std::vector<std::string> TonightInDenver = {"--sky", "real", "--city", "Denver", "--now", "--play"};

// A single frame of now stands until q: nothing is drawn after it, however long one waits.
TEST(NightPlay, TonightAboveACityIsOneChartOfNowThatStaysUntilQ) {
    const double before = ClockHour();
    NightOnPty night(TonightInDenver, {});
    ASSERT_TRUE(night.waitFor("LST"));
    const double after = ClockHour();
    const std::optional<double> hour = ShownHour(night.screenText());
    ASSERT_TRUE(hour) << night.screenText();
    // Within the start's second of the clock: its hour with five decimals is within 0.00001 h.
    const double margin = 2.0 / 3600.0;
    EXPECT_GE(HoursAfter(*hour, before), -margin) << *hour << " before " << before;
    EXPECT_LE(HoursAfter(*hour, after), margin) << *hour << " after " << after;
    night.readFor(300ms);
    const std::size_t shown = night.received();
    night.readFor(700ms);
    EXPECT_EQ(night.received(), shown) << "the one chart is not drawn again";
    night.type("q");
    EXPECT_EQ(night.exitStatus(), 0);
    EXPECT_TRUE(night.modeRestored());
    EXPECT_EQ(night.sttySettings(), night.settingsBefore());
}

// --frames 3 --every 60 from now: now, an hour on and two hours on, then now again.
TEST(NightPlay, FramesFromNowPlayTheNightAhead) {
    std::vector<std::string> arguments = TonightInDenver;
    arguments.insert(arguments.end(), {"--frames", "3", "--every", "60", "--delay", "200"});
    const double before = ClockHour();
    NightOnPty night(arguments, {});
    ASSERT_TRUE(night.waitFor("LST"));
    std::optional<double> first = ShownHour(night.screenText());
    ASSERT_TRUE(first) << night.screenText();
    EXPECT_GE(HoursAfter(*first, before), -2.0 / 3600.0);
    EXPECT_LE(HoursAfter(*first, ClockHour()), 2.0 / 3600.0);
    // Each next frame's line, 1 h and 2 h on (the five decimals of a whole hour on are the same).
    double last = *first;
    for (const double on : {1.0, 2.0, 0.0}) {
        std::size_t from = night.received();
        const auto end = std::chrono::steady_clock::now() + 10s;
        std::optional<double> next;
        while (std::chrono::steady_clock::now() < end) {
            night.readFor(50ms);
            next = ShownHour(night.screenText(from));
            if (next && std::abs(HoursAfter(*next, last)) > 1e-4) break;
            next.reset();
        }
        ASSERT_TRUE(next) << "frame " << on << " h on:\n" << night.screenText(from);
        EXPECT_NEAR(HoursAfter(*next, *first), on, 1e-4) << *next << " after " << *first;
        last = *next;
    }
    night.type("q");
    EXPECT_EQ(night.exitStatus(), 0);
    EXPECT_TRUE(night.modeRestored());
}

// Every SGR sequence in the bytes, its parameters as written ("0;40;31").
std::vector<std::string> SgrSequences(const std::string& bytes) {
    std::vector<std::string> found;
    for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 2)) {
        std::size_t end = at + 2;
        while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) ++end;
        if (end < bytes.size() && bytes[end] == 'm') found.push_back(bytes.substr(at + 2, end - at - 2));
    }
    return found;
}

// Whether an SGR sets nothing but a reset, red letters or a black background.
bool OnlyRedOnBlack(const std::string& parameters) {
    std::size_t start = 0;
    while (start <= parameters.size()) {
        std::size_t end = parameters.find(';', start);
        if (end == std::string::npos) end = parameters.size();
        const std::string value = parameters.substr(start, end - start);
        if (value != "" && value != "0" && value != "31" && value != "40") return false;
        start = end + 1;
    }
    return true;
}

struct RedCase {
    const char* what;
    const char* term;
    const char* locale;
    zenovar::testing::PtyWindow window;
    const char* shown;  // a text the screen shows
};

// The symbol chart and the player's own lines in red on black: every colour the terminal is
// told is red letters or a black background, in UTF-8 and in ASCII, on the Linux console, and
// in a window too small for the chart.
TEST(NightPlay, RedPlaysInRedOnBlackAlone) {
    const RedCase cases[] = {
        {"UTF-8 xterm", "xterm-256color", "C.UTF-8", {}, "UT 22 "},
        {"ASCII xterm", "xterm-256color", "C", {}, "UT 22 "},
        {"Linux console", "linux", "C.UTF-8", {}, "UT 22 "},
        {"small window", "xterm-256color", "C.UTF-8", {60, 20}, "enlarge"},
    };
    for (const RedCase& c : cases) {
        std::vector<std::string> arguments = NightArguments;
        arguments.insert(arguments.end(), {"--frames", "2", "--delay", "100", "--play", "--red"});
        NightOnPty night(arguments, {{"TERM", c.term}, {"LC_ALL", c.locale}}, c.window);
        ASSERT_TRUE(night.waitFor(c.shown)) << c.what << "\n" << night.screenText();
        night.readFor(250ms);  // a frame or two more
        EXPECT_NE(night.sttySettings(), night.settingsBefore()) << c.what << ": raw while it plays";
        night.type("q");
        EXPECT_EQ(night.exitStatus(), 0) << c.what;
        EXPECT_TRUE(night.modeRestored()) << c.what;
        EXPECT_EQ(night.sttySettings(), night.settingsBefore()) << c.what << ": stty -g as before";
        const std::vector<std::string> sgr = SgrSequences(night.output());
        bool red = false;
        for (const std::string& parameters : sgr) {
            EXPECT_TRUE(OnlyRedOnBlack(parameters)) << c.what << ": \\e[" << parameters << "m";
            red = red || parameters.find("31") != std::string::npos;
        }
        EXPECT_TRUE(red) << c.what << ": the chart is drawn in red";
    }
}

// Without --red the chart stays white on black, as it was.
TEST(NightPlay, WithoutRedTheChartStaysWhite) {
    NightOnPty night("100", {}, "2");
    ASSERT_TRUE(night.waitFor(Frame0));
    night.type("q");
    EXPECT_EQ(night.exitStatus(), 0);
    bool white = false;
    for (const std::string& parameters : SgrSequences(night.output())) {
        EXPECT_EQ(parameters.find("31"), std::string::npos) << parameters;
        white = white || parameters == "0;40;97";
    }
    EXPECT_TRUE(white);
}

}  // namespace
