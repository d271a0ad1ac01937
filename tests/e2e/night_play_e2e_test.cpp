// zenovar-chart --play on a pseudo-terminal of its own: the frames step on the screen (the
// chart's time line in symbols, as a terminal that answers no question gets it), Space pauses,
// the arrows step, a resize is drawn anew, and every way out ends with its status and the
// terminal's mode as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>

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
    std::size_t received() const { return output_.size(); }
    pid_t pid() const { return program_.pid(); }

private:
    void readSome(int milliseconds) {
        pollfd master{program_.master(), POLLIN, 0};
        if (::poll(&master, 1, milliseconds) > 0) program_.readInto(output_);
    }

    zenovar::testing::ProgramOnPty program_;
    std::string output_;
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

}  // namespace
