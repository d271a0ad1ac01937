// The chart in a terminal session on a pseudo-terminal whose other side plays a terminal that
// answers the start-up questions as a kitty, a sixel or a plain terminal does.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>
#include <thread>

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "chart/chart_layout.hpp"
#include "terminal/chart_picture.hpp"
#include "terminal/terminal_session.hpp"
#include "tests/terminal/picture_decoders.hpp"
#include "tests/terminal/pty.hpp"

namespace zenovar {
namespace {

using namespace std::chrono_literals;

const TerminalEnvironment PlainTerminal{false, true, false};

using testing::Pty;

std::size_t Count(const std::string& text, std::string_view what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
    return count;
}

// A small chart: its frame lines and the final text, recorded as the chart operations do.
void DrawChart(Display& display) {
    display.text().clear();
    display.selectGraphicsMode();
    GraphicsScreen& chart = display.graphics();
    chart.line({DomeLeft, DomeTop}, {DomeRight, DomeTop});
    chart.line({0, HorizonRow}, {DomeRight, HorizonRow});
    chart.line({DomeLeft, DomeTop}, {DomeLeft, HorizonRow});
    chart.line({DomeRight, DomeTop}, {DomeRight, TickBottom});
    chart.line({550, 150}, {570, 140});
    chart.noteText({DoneAnchor.x, DoneAnchor.y}, "DONE");
    chart.point({300, 100});
    chart.noteMark({300, 100}, 5);
}

int MismatchesWithChart(const testing::DecodedPicture& picture, const GraphicsScreen& chart, PictureSize size) {
    if (picture.width != size.width || picture.height != size.height) return -1;
    int mismatches = 0;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            mismatches += picture.at(x, y) != (chart.pixel(x * 640 / size.width, y * 200 / size.height) ? 1 : 0);
    return mismatches;
}

constexpr std::string_view SixelStart = "\x1bP0;1;0q";
constexpr std::string_view KittyTransmit = "\x1b_Ga=T,";
constexpr std::string_view KittyDelete = "\x1b_Ga=d,";

TEST(TerminalChart, ASixelTerminalGetsTheChartOnceAndTheMenuCoversIt) {
    // xterm's answers: cells of 10 x 20, sixels in the device attributes. 80 x 25 cells give
    // a picture of 4k x 3k with k = min(800 / 4, 24 * 20 / 3) = 160: 640 x 480.
    Pty pty({.answers = "\x1b[6;20;10t\x1b[?2;0;1000;1000S\x1b[?63;1;2;4;6;9;15;22c"});
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave(), PlainTerminal);
    ASSERT_EQ(session.chartProtocol(), ChartProtocol::Sixels);
    DrawChart(display);
    EXPECT_EQ(session.poll(), std::nullopt);
    EXPECT_EQ(session.poll(), std::nullopt);  // waiting again: nothing changed, nothing sent
    session.wait(1ms);
    ASSERT_TRUE(pty.waitForOutput([](const std::string& out) { return out.find("\x1b\\", out.find(SixelStart)) != std::string::npos; }));
    const std::string chart = pty.output();
    EXPECT_EQ(Count(chart, SixelStart), 1u);
    const testing::DecodedPicture picture = testing::DecodeSixels(chart.substr(chart.find(SixelStart)));
    EXPECT_EQ(MismatchesWithChart(picture, display.graphics(), {640, 480}), 0);

    // The menu: the terminal is cleared and the whole text screen drawn again over the picture.
    display.selectTextMode();
    display.text().writeLine("Z E N O V A R  --  Planetarium Options:");
    EXPECT_EQ(session.poll(), std::nullopt);
    ASSERT_TRUE(pty.waitForOutput([](const std::string& out) { return out.find("Planetarium Options") != std::string::npos; }));
    const std::string menu = pty.output().substr(chart.size());
    EXPECT_NE(menu.find(ClearTerminal), std::string::npos);
    EXPECT_LT(menu.find(ClearTerminal), menu.find("Planetarium Options"));
    EXPECT_EQ(Count(pty.output(), SixelStart), 1u);
}

TEST(TerminalChart, AKittyTerminalGetsTheImageOnceADeletionAtTheMenuAndANewImageOnAResize) {
    // The window's pixels come with its size (11 x 22 cells): k = min(880 / 4, 24 * 22 / 3) =
    // 176, 704 x 528. The cell size answer (10 x 20) loses to the window's own pixels.
    Pty pty({.xpixel = 880, .ypixel = 550, .answers = "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;c"});
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave(), PlainTerminal);
    ASSERT_EQ(session.chartProtocol(), ChartProtocol::Kitty);
    DrawChart(display);
    EXPECT_EQ(session.poll(), std::nullopt);
    EXPECT_EQ(session.poll(), std::nullopt);
    ASSERT_TRUE(pty.waitForOutput([](const std::string& out) { return out.find("m=0;") != std::string::npos; }));
    std::string out = pty.output();
    EXPECT_EQ(Count(out, KittyTransmit), 1u);
    std::vector<testing::DecodedPicture> images = testing::KittyImages(out.substr(out.find(KittyTransmit)));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(MismatchesWithChart(images[0], display.graphics(), {704, 528}), 0);

    // A larger window: the image is replaced at the new size, 100 x 30 cells of 11 x 22:
    // k = min(1100 / 4, 29 * 22 / 3) = 212: 848 x 636.
    const std::size_t before = out.size();
    pty.resize(100, 30, 1100, 660);
    ::raise(SIGWINCH);
    EXPECT_EQ(session.poll(), std::nullopt);
    ASSERT_TRUE(pty.waitForOutput([&](const std::string& o) { return o.find("m=0;", before) != std::string::npos; }));
    out = pty.output();
    const std::string resized = out.substr(before);
    EXPECT_LT(resized.find(KittyDelete), resized.find(KittyTransmit));
    images = testing::KittyImages(resized.substr(resized.find(KittyTransmit)));
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(MismatchesWithChart(images[0], display.graphics(), {848, 636}), 0);

    // The menu deletes the image before the text comes back.
    const std::size_t shown = out.size();
    display.selectTextMode();
    display.text().writeLine("Enter Option: ?");
    EXPECT_EQ(session.poll(), std::nullopt);
    ASSERT_TRUE(pty.waitForOutput([](const std::string& o) { return o.find("Enter Option") != std::string::npos; }));
    const std::string menu = pty.output().substr(shown);
    EXPECT_NE(menu.find("\x1b_Ga=d,d=I,i=31,q=2\x1b\\"), std::string::npos);
    EXPECT_LT(menu.find(KittyDelete), menu.find("Enter Option"));
    EXPECT_EQ(Count(pty.output(), KittyTransmit), 2u);
}

TEST(TerminalChart, ASilentTerminalGetsTheSymbolChart) {
    Pty pty;
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave(), PlainTerminal);
    EXPECT_EQ(session.chartProtocol(), ChartProtocol::Symbols);
    DrawChart(display);
    EXPECT_EQ(session.poll(), std::nullopt);
    ASSERT_TRUE(pty.waitForOutput([](const std::string& out) { return out.find("DONE") != std::string::npos; }));
    const std::string out = pty.output();
    EXPECT_NE(out.find("\u28C0"), std::string::npos);  // the horizon line's bottom dots, in braille
    EXPECT_NE(out.find("\u00B7"), std::string::npos);  // the single-pixel mark
    EXPECT_EQ(out.find(SixelStart), std::string::npos);
    EXPECT_EQ(out.find(KittyTransmit), std::string::npos);
}

TEST(TerminalChart, InsideAMultiplexerTheTerminalIsNotAsked) {
    Pty pty({.answers = "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;4c"});
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave(), TerminalEnvironment{true, true, false});
    EXPECT_EQ(session.chartProtocol(), ChartProtocol::Symbols);
    session.present();
    EXPECT_EQ(pty.output().find("\x1b[c"), std::string::npos);
}

TEST(TerminalChart, LateAnswersNeverReachTheKeys) {
    Pty pty({.answers = "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;4c", .answerDelay = 300ms});
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave(), PlainTerminal);
    EXPECT_EQ(session.chartProtocol(), ChartProtocol::Symbols);
    std::this_thread::sleep_for(500ms);  // the answers are in the input by now
    pty.type("x");
    const Key key = session.waitKey();
    EXPECT_EQ(key, Key::Char('x'));
}

TEST(TerminalChart, KeysTypedDuringTheQuestionsAreKept) {
    Pty pty({.answers = "\x1b[6;20;10t\x1b[?62;4c"});
    pty.type("1\r");
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave(), PlainTerminal);
    EXPECT_EQ(session.chartProtocol(), ChartProtocol::Sixels);
    EXPECT_EQ(session.waitKey(), Key::Char('1'));
    EXPECT_EQ(session.waitKey(), Key::Of(Key::Kind::Enter));
}

TEST(TerminalChart, AFaultReportDuringAChartIsWrittenBelowThePicture) {
    Pty pty({.answers = "\x1b[6;20;10t\x1b[?62;4c"});
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave(), PlainTerminal);
    DrawChart(display);
    // The run stops before the chart's wait: its report goes onto the text screen, as the
    // program loop writes it, while the display is still in graphics mode.
    display.text().lineEnd();
    display.text().writeLine("File not found at address 0401:0003");
    session.finish();
    ASSERT_TRUE(pty.waitForOutput([](const std::string& out) { return out.find("File not found") != std::string::npos; }));
    const std::string out = pty.output();
    const std::size_t picture = out.find(SixelStart);
    ASSERT_NE(picture, std::string::npos);
    const std::size_t report = out.find("File not found at address 0401:0003");
    EXPECT_LT(picture, report);
    // 480 pixel rows of 20: the picture covers rows 1 to 24, the report follows on row 25
    // (the line ends pass the terminal's own CR LF output processing).
    const std::string tail = out.substr(out.find("\x1b\\", picture));
    EXPECT_EQ(tail.find(CursorTo(24, 1) + ResetAttributes + "\r"), 2u);
    EXPECT_LT(tail.find(CursorTo(24, 1)), tail.find("File not found"));
    EXPECT_EQ(out.substr(out.size() - std::string(ShowCursor).size()), ShowCursor);
}

}  // namespace
}  // namespace zenovar
