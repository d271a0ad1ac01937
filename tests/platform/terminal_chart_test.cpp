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

#include "platform/chart_picture.hpp"
#include "platform/terminal_session.hpp"
#include "tests/platform/picture_decoders.hpp"

namespace zenovar {
namespace {

using namespace std::chrono_literals;

const TerminalEnvironment PlainTerminal{false, true, false};

class AnsweringPty {
public:
    // `answers` is written once the questions have arrived, after `delay`.
    AnsweringPty(std::string answers, std::chrono::milliseconds delay = 0ms, unsigned short xpixel = 0,
                 unsigned short ypixel = 0)
        : answers_(std::move(answers)), delay_(delay) {
        winsize size{};
        size.ws_col = 80;
        size.ws_row = 25;
        size.ws_xpixel = xpixel;
        size.ws_ypixel = ypixel;
        if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
        reader_ = std::thread([this] { readLoop(); });
    }
    ~AnsweringPty() {
        stop_ = true;
        reader_.join();
        ::close(master_);
        ::close(slave_);
    }
    int slave() const { return slave_; }
    void type(std::string_view bytes) { ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    void resize(unsigned short columns, unsigned short rows, unsigned short xpixel = 0, unsigned short ypixel = 0) {
        winsize size{};
        size.ws_col = columns;
        size.ws_row = rows;
        size.ws_xpixel = xpixel;
        size.ws_ypixel = ypixel;
        ::ioctl(master_, TIOCSWINSZ, &size);
    }
    std::string output() {
        std::lock_guard lock(mutex_);
        return output_;
    }
    bool waitFor(const std::function<bool(const std::string&)>& condition) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, 10s, [&] { return condition(output_); });
    }

private:
    void readLoop() {
        char buffer[65536];
        bool answered = false;
        while (!stop_) {
            pollfd fd{master_, POLLIN, 0};
            if (::poll(&fd, 1, 10) <= 0) continue;
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) continue;
            bool asked = false;
            {
                std::lock_guard lock(mutex_);
                output_.append(buffer, static_cast<std::size_t>(n));
                asked = !answered && output_.find(TerminalQuestions) != std::string::npos;
                arrived_.notify_all();
            }
            if (asked) {
                answered = true;
                std::this_thread::sleep_for(delay_);
                if (!answers_.empty() && ::write(master_, answers_.data(), answers_.size()) < 0) return;
            }
        }
    }

    std::string answers_;
    std::chrono::milliseconds delay_;
    int master_ = -1;
    int slave_ = -1;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::string output_;
};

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
    chart.line({5, 0}, {595, 0});
    chart.line({0, 158}, {595, 158});
    chart.line({5, 0}, {5, 158});
    chart.line({595, 0}, {595, 162});
    chart.line({550, 150}, {570, 140});
    chart.noteText({550, 153}, "DONE");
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
    AnsweringPty pty("\x1b[6;20;10t\x1b[?2;0;1000;1000S\x1b[?63;1;2;4;6;9;15;22c");
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave(), PlainTerminal);
    ASSERT_EQ(session.chartProtocol(), ChartProtocol::Sixels);
    DrawChart(display);
    EXPECT_EQ(session.poll(), std::nullopt);
    EXPECT_EQ(session.poll(), std::nullopt);  // waiting again: nothing changed, nothing sent
    session.wait(1ms);
    ASSERT_TRUE(pty.waitFor([](const std::string& out) { return out.find("\x1b\\", out.find(SixelStart)) != std::string::npos; }));
    const std::string chart = pty.output();
    EXPECT_EQ(Count(chart, SixelStart), 1u);
    const testing::DecodedPicture picture = testing::DecodeSixels(chart.substr(chart.find(SixelStart)));
    EXPECT_EQ(MismatchesWithChart(picture, display.graphics(), {640, 480}), 0);

    // The menu: the terminal is cleared and the whole text screen drawn again over the picture.
    display.selectTextMode();
    display.text().writeLine("Z E N O V A R  --  Planetarium Options:");
    EXPECT_EQ(session.poll(), std::nullopt);
    ASSERT_TRUE(pty.waitFor([](const std::string& out) { return out.find("Planetarium Options") != std::string::npos; }));
    const std::string menu = pty.output().substr(chart.size());
    EXPECT_NE(menu.find(ClearTerminal), std::string::npos);
    EXPECT_LT(menu.find(ClearTerminal), menu.find("Planetarium Options"));
    EXPECT_EQ(Count(pty.output(), SixelStart), 1u);
}

TEST(TerminalChart, AKittyTerminalGetsTheImageOnceADeletionAtTheMenuAndANewImageOnAResize) {
    // The window's pixels come with its size (11 x 22 cells): k = min(880 / 4, 24 * 22 / 3) =
    // 176, 704 x 528. The cell size answer (10 x 20) loses to the window's own pixels.
    AnsweringPty pty("\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;c", 0ms, 880, 550);
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave(), PlainTerminal);
    ASSERT_EQ(session.chartProtocol(), ChartProtocol::Kitty);
    DrawChart(display);
    EXPECT_EQ(session.poll(), std::nullopt);
    EXPECT_EQ(session.poll(), std::nullopt);
    ASSERT_TRUE(pty.waitFor([](const std::string& out) { return out.find("m=0;") != std::string::npos; }));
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
    ASSERT_TRUE(pty.waitFor([&](const std::string& o) { return o.find("m=0;", before) != std::string::npos; }));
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
    ASSERT_TRUE(pty.waitFor([](const std::string& o) { return o.find("Enter Option") != std::string::npos; }));
    const std::string menu = pty.output().substr(shown);
    EXPECT_NE(menu.find("\x1b_Ga=d,d=I,i=31,q=2\x1b\\"), std::string::npos);
    EXPECT_LT(menu.find(KittyDelete), menu.find("Enter Option"));
    EXPECT_EQ(Count(pty.output(), KittyTransmit), 2u);
}

TEST(TerminalChart, ASilentTerminalGetsTheSymbolChart) {
    AnsweringPty pty("");
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave(), PlainTerminal);
    EXPECT_EQ(session.chartProtocol(), ChartProtocol::Symbols);
    DrawChart(display);
    EXPECT_EQ(session.poll(), std::nullopt);
    ASSERT_TRUE(pty.waitFor([](const std::string& out) { return out.find("DONE") != std::string::npos; }));
    const std::string out = pty.output();
    EXPECT_NE(out.find("\u28C0"), std::string::npos);  // the horizon line's bottom dots, in braille
    EXPECT_NE(out.find("\u00B7"), std::string::npos);  // the single-pixel mark
    EXPECT_EQ(out.find(SixelStart), std::string::npos);
    EXPECT_EQ(out.find(KittyTransmit), std::string::npos);
}

TEST(TerminalChart, InsideAMultiplexerTheTerminalIsNotAsked) {
    AnsweringPty pty("\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;4c");
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave(), TerminalEnvironment{true, true, false});
    EXPECT_EQ(session.chartProtocol(), ChartProtocol::Symbols);
    session.present();
    EXPECT_EQ(pty.output().find("\x1b[c"), std::string::npos);
}

TEST(TerminalChart, LateAnswersNeverReachTheKeys) {
    AnsweringPty pty("\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;4c", 300ms);
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave(), PlainTerminal);
    EXPECT_EQ(session.chartProtocol(), ChartProtocol::Symbols);
    std::this_thread::sleep_for(500ms);  // the answers are in the input by now
    pty.type("x");
    const Key key = session.waitKey();
    EXPECT_EQ(key, Key::Char('x'));
}

TEST(TerminalChart, KeysTypedDuringTheQuestionsAreKept) {
    AnsweringPty pty("\x1b[6;20;10t\x1b[?62;4c");
    pty.type("1\r");
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave(), PlainTerminal);
    EXPECT_EQ(session.chartProtocol(), ChartProtocol::Sixels);
    EXPECT_EQ(session.waitKey(), Key::Char('1'));
    EXPECT_EQ(session.waitKey(), Key::Of(Key::Kind::Enter));
}

TEST(TerminalChart, AFaultReportDuringAChartIsWrittenBelowThePicture) {
    AnsweringPty pty("\x1b[6;20;10t\x1b[?62;4c");
    Display display;
    TerminalSession session(display, pty.slave(), pty.slave(), PlainTerminal);
    DrawChart(display);
    // The run stops before the chart's wait: its report goes onto the text screen, as the
    // program loop writes it, while the display is still in graphics mode.
    display.text().lineEnd();
    display.text().writeLine("File not found at address 0401:0003");
    session.finish();
    ASSERT_TRUE(pty.waitFor([](const std::string& out) { return out.find("File not found") != std::string::npos; }));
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
