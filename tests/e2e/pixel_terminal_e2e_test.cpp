// The real zenovar under a pseudo-terminal whose other side answers the start-up questions as
// a sixel terminal and as a kitty terminal would, through a whole session: title, full
// entry, the chart, the menu, the chart again (option 10), the menu, option 12. The picture
// must be sent once per chart, be the chart, and be gone when the menu comes.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <poll.h>

#include "tests/e2e/march_1985_entry.hpp"
#include "tests/terminal/pty.hpp"
#include "tests/terminal/picture_decoders.hpp"

namespace {

using namespace std::chrono_literals;

using zenovar::testing::EnterMarch1985;

constexpr std::string_view Questions =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[14t\x1b[?2;1;0S\x1b[c";
constexpr std::string_view SixelStart = "\x1bP0;1;0q";
constexpr std::string_view KittyTransmit = "\x1b_Ga=T,";
constexpr std::string_view KittyDelete = "\x1b_Ga=d,d=I,i=31,q=2\x1b\\";
constexpr std::string_view Clear = "\x1b[0m\x1b[H\x1b[2J";

std::size_t Count(std::string_view text, std::string_view what, std::size_t from = 0, std::size_t to = std::string::npos) {
    text = text.substr(0, std::min(to, text.size()));
    std::size_t count = 0;
    for (std::size_t at = text.find(what, from); at != std::string_view::npos; at = text.find(what, at + what.size())) ++count;
    return count;
}

class ProgramInTerminal {
public:
    // Starts zenovar in a fresh folder on an 80 x 25 terminal of 10 x 20 pixel cells.
    explicit ProgramInTerminal(std::string answers) : answers_(std::move(answers)), program_("/tmp/zenovar-pixels") {
        program_.start();
    }
    // The chart tool with these arguments instead, on the same terminal.
    ProgramInTerminal(std::string answers, const std::vector<std::string>& chartArguments)
        : answers_(std::move(answers)), program_("/tmp/zenovar-pixels") {
        program_.start(ZENOVAR_CHART, chartArguments);
    }

    const std::string& output() const { return output_; }

    // Reads until the screen shows the text, answering the questions when they come; false
    // after a generous bound, so a fault fails instead of hanging.
    bool waitFor(std::string_view text, std::size_t from = 0) {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (output_.size() < from || zenovar::testing::ScreenOf(output_).allText().find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > end || !readSome(100)) return false;
        }
        return true;
    }
    // Reads until the bytes have been sent after `from`.
    bool waitForBytes(std::string_view bytes, std::size_t from) {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (output_.find(bytes, from) == std::string::npos) {
            if (std::chrono::steady_clock::now() > end || !readSome(100)) return false;
        }
        return true;
    }
    void type(std::string_view keys) {
        if (program_.write(keys) != static_cast<ssize_t>(keys.size())) throw std::runtime_error("write");
    }
    // Types the answer once its prompt is shown after `from`, which moves on past it.
    bool answer(std::string_view prompt, std::string_view text, std::size_t& from) {
        if (!waitFor(prompt, from)) return false;
        from = output_.size();
        type(text);
        type("\r");
        return true;
    }
    int exitStatus() {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (!program_.exited() && std::chrono::steady_clock::now() < end) {
            readSome(50);
            if (const std::optional<int> status = program_.ended()) status_ = *status;
        }
        while (readSome(50) && moreArrived_) {
        }
        return program_.exited() ? status_ : -1;
    }

private:
    // False once nothing more can come; moreArrived_ tells whether this call read anything.
    bool readSome(int timeoutMs) {
        moreArrived_ = false;
        pollfd fd{program_.master(), POLLIN, 0};
        if (::poll(&fd, 1, timeoutMs) <= 0) return !program_.exited();
        moreArrived_ = true;
        if (program_.readInto(output_) <= 0) return false;
        if (!answered_ && output_.find(Questions) != std::string::npos) {
            answered_ = true;
            type(answers_);
        }
        return true;
    }

    std::string answers_;
    zenovar::testing::ProgramOnPty program_;
    std::string output_;
    bool answered_ = false;
    bool moreArrived_ = false;
    int status_ = -1;
};

struct Session {
    std::string output;
    std::size_t firstChart, firstMenu, secondChart, secondMenu;
    int status;
};

// The whole session; each position is where that part of the output begins.
Session RunSession(ProgramInTerminal& terminal, std::string_view pictureEnd) {
    Session session{};
    const std::size_t entered = EnterMarch1985(terminal);
    EXPECT_TRUE(terminal.waitForBytes(pictureEnd, entered));
    session.firstChart = entered;
    std::size_t from = terminal.output().size();
    terminal.type("x");  // the key after "DONE"
    session.firstMenu = from;
    EXPECT_TRUE(terminal.answer("Enter Option: ?", "10", from));
    session.secondChart = from;
    EXPECT_TRUE(terminal.waitForBytes(pictureEnd, from));
    from = terminal.output().size();
    terminal.type("x");
    session.secondMenu = from;
    EXPECT_TRUE(terminal.answer("Enter Option: ?", "12", from));
    EXPECT_TRUE(terminal.waitFor("STOP at address 0103:000C", from));
    session.status = terminal.exitStatus();
    session.output = terminal.output();
    if (::testing::Test::HasFailure()) {
        const std::string& out = session.output;
        std::cerr << "--- the last output ---\n" << ::testing::PrintToString(out.substr(out.size() > 3000 ? out.size() - 3000 : 0)) << "\n";
    }
    return session;
}

// The chart's first picture decoded: its frame (Part of every chart) must be there, white on
// black; the picture 4k x 3k with k = min(800 / 4, 24 * 20 / 3) = 160: 640 x 480, so its
// pixel (x, y) shows chart pixel (x, y * 200 / 480).
void ExpectTheChartsFrame(const zenovar::testing::DecodedPicture& picture) {
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 480);
    int unpainted = 0;
    for (const int value : picture.pixels) unpainted += value != 0 && value != 1;
    EXPECT_EQ(unpainted, 0);
    // The horizon line, chart row 158, from x = 0 to 595: device rows 380 and 381 (158 * 480 / 200
    // = 379.2, so row 380 is the first whose chart row is 158: 380 * 200 / 480 = 158.3).
    for (int x = 0; x <= 595; ++x) EXPECT_EQ(picture.at(x, 380), 1) << x;
    // The left border, x = 5, from row 0 to 158; nothing at x = 3 in the sky's rows.
    for (int y = 0; y < 379; ++y) EXPECT_EQ(picture.at(5, y), 1) << y;
    EXPECT_EQ(picture.at(3, 100), 0);
}

TEST(PixelTerminal, ASixelTerminalGetsEachChartOnceAndTheMenuDrawnOverIt) {
    ProgramInTerminal terminal("\x1b[6;20;10t\x1b[4;500;800t\x1b[?62;4;22c");
    const Session s = RunSession(terminal, "\x1b\\");
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(Count(s.output, SixelStart), 2u);
    EXPECT_EQ(Count(s.output, SixelStart, s.firstChart, s.firstMenu), 1u);
    EXPECT_EQ(Count(s.output, SixelStart, s.secondChart, s.secondMenu), 1u);
    // At each menu the terminal is cleared before the menu's text: no pixels stay under it.
    for (const std::size_t menu : {s.firstMenu, s.secondMenu}) {
        const std::size_t clear = s.output.find(Clear, menu);
        ASSERT_NE(clear, std::string::npos);
        EXPECT_LT(clear, s.output.find("Planetarium Options", menu));
    }
    ExpectTheChartsFrame(zenovar::testing::DecodeSixels(s.output.substr(s.output.find(SixelStart, s.firstChart))));
}

TEST(PixelTerminal, AKittyTerminalGetsEachChartOnceAndTheImageDeletedAtTheMenu) {
    ProgramInTerminal terminal("\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;c");
    const Session s = RunSession(terminal, "m=0;");
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(Count(s.output, KittyTransmit), 2u);
    EXPECT_EQ(Count(s.output, KittyTransmit, s.firstChart, s.firstMenu), 1u);
    EXPECT_EQ(Count(s.output, KittyTransmit, s.secondChart, s.secondMenu), 1u);
    for (const std::size_t menu : {s.firstMenu, s.secondMenu}) {
        const std::size_t deletion = s.output.find(KittyDelete, menu);
        ASSERT_NE(deletion, std::string::npos);
        EXPECT_LT(deletion, s.output.find("Planetarium Options", menu));
    }
    const std::size_t first = s.output.find(KittyTransmit, s.firstChart);
    const std::vector<zenovar::testing::DecodedPicture> images = zenovar::testing::KittyImages(s.output.substr(first));
    ASSERT_EQ(images.size(), 2u);
    ExpectTheChartsFrame(images[0]);
}

struct RedPictureCase {
    const char* what;
    const char* answers;
    std::string_view pictureEnd;
};

// The night played in red: the picture a sixel and a kitty terminal get has the chart's frame in
// red at least half-bright, every other pixel black, and not one pixel with green or blue.
TEST(PixelTerminal, ThePlayInRedSendsRedOnBlackPictures) {
    const RedPictureCase cases[] = {
        {"sixels", "\x1b[6;20;10t\x1b[4;500;800t\x1b[?62;4;22c", "\x1b\\"},
        {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;c", "m=0;"},
    };
    for (const RedPictureCase& c : cases) {
        ProgramInTerminal terminal(c.answers, {"--year", "1985", "--month", "3", "--day", "1", "--hour", "22",
                                               "--west-longitude", "80", "--latitude", "40", "--horizon", "S",
                                               "--frames", "2", "--every", "60", "--play", "--red"});
        ASSERT_TRUE(terminal.waitForBytes(c.pictureEnd, 0)) << c.what;
        terminal.type("q");
        EXPECT_EQ(terminal.exitStatus(), 0) << c.what;
        const std::string& out = terminal.output();
        const zenovar::testing::DecodedPicture picture =
            c.pictureEnd == "m=0;" ? zenovar::testing::KittyImages(out.substr(out.find(KittyTransmit))).at(0)
                                   : zenovar::testing::DecodeSixels(out.substr(out.find(SixelStart)));
        ASSERT_EQ(picture.width, 640) << c.what;
        ASSERT_EQ(picture.height, 480) << c.what;
        int faults = 0;
        for (const std::uint32_t rgb : picture.rgb) faults += (rgb & 0x00FFFFu) != 0 || (rgb != 0 && (rgb >> 16) < 128);
        EXPECT_EQ(faults, 0) << c.what << ": pixels with green or blue, or too dark a red";
        // The horizon line (device row 380, as above) and the left border are the chart's red.
        for (int x = 0; x <= 595; ++x) EXPECT_GE(picture.rgb[static_cast<std::size_t>(380 * 640 + x)] >> 16, 128u) << x;
        EXPECT_EQ(picture.rgb[static_cast<std::size_t>(100 * 640 + 3)], 0u);
    }
}

TEST(PixelTerminal, AFaultDuringAChartIsReadBelowThePictureAfterTheProgramEnds) {
    // Plot option 3 with a file that is not there: the catalogue's stars are drawn, then the
    // run stops with the fault report, before "DONE".
    ProgramInTerminal terminal("\x1b[6;20;10t\x1b[?62;4;22c");
    const std::size_t entered = EnterMarch1985(terminal, "3", "NOSUCH.DAT");
    EXPECT_TRUE(terminal.waitFor("File not found at address", entered));
    EXPECT_EQ(terminal.exitStatus(), 1);
    const std::string& out = terminal.output();
    const std::size_t picture = out.find(SixelStart, entered);
    ASSERT_NE(picture, std::string::npos);
    const std::size_t report = out.find("File not found at address", picture);
    ASSERT_NE(report, std::string::npos);
    // Written once the picture is whole, below its 24 rows, and the program's last bytes.
    EXPECT_LT(out.find("\x1b\\", picture), out.find("\x1b[24;1H", picture));
    EXPECT_LT(out.find("\x1b[24;1H", picture), report);
    EXPECT_EQ(Count(out, SixelStart, entered), 1u);
    EXPECT_EQ(out.find(Clear, report), std::string::npos);
}

}  // namespace
