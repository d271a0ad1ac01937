#pragma once
// The browser front end: the display shown on the page's canvas, the keyboard read from it,
// the bell and the real-time pause. The program's waits stay blocking calls: while one
// waits, the page runs (emscripten's Asyncify unwinds the program's stack into the page's
// event loop and back), so keys arrive, the cursor blinks and uploads are taken meanwhile.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/attention.hpp"
#include "platform/bell.hpp"
#include "platform/display.hpp"
#include "platform/keyboard.hpp"
#include "platform/printer.hpp"
#include "web/screen_frame.hpp"

namespace zenovar {

class BrowserSession : public Keyboard, public Bell, public Pause, public Attention {
public:
    // Keys typed before the session (while a previous run's last screen stood) are dropped.
    explicit BrowserSession(Display& display);

    // Shows the display on the canvas when it or its blinking changed.
    void present();

    // While a chart is shown the page's text of the screen adds what this tells of it (JSON:
    // the settings as address parameters and the bodies on the chart).
    void describeChartWith(std::function<std::string()> describe) { describeChart_ = std::move(describe); }

    std::optional<Key> poll() override;
    // Presents, then lets the page run until a key arrives, redrawing as the cursor blinks.
    Key waitKey() override;
    void ring() override;
    // Presents and lets the page run for the duration; keys typed meanwhile wait, but the break
    // ends the pause (and the run) at once.
    void wait(std::chrono::milliseconds duration) override;

    // The page has no descriptors to watch: its keys come only while the program yields.
    std::array<int, 2> watched() const override { return {-1, -1}; }
    // Called between the refills of a file being read: at least every YieldInterval the page
    // gets the browser back for a moment (keys, paints, uploads), and a break typed meanwhile
    // ends the read at once.
    void heed() override;
    static constexpr double YieldIntervalMilliseconds = 25.0;

    // After the run: the last screen stays (its cursor still blinking) and the page offers to
    // start again; returns when the user takes the offer.
    void finish(int exitStatus);

private:
    std::optional<Key> takeKey();
    void sleepUntilEventOr(double deadlineMilliseconds);
    // The display and its text, before the program waits.
    void presentAll();
    void presentText();

    Display& display_;
    ScreenFrame frame_;
    double lastYield_ = 0.0;
    // What the page's text of the screen was made from, so it is handed over only on change.
    std::uint64_t textModeRevision_ = ~std::uint64_t{0};
    std::uint64_t textContentRevision_ = ~std::uint64_t{0};
    std::uint64_t chartRevision_ = ~std::uint64_t{0};
    std::function<std::string()> describeChart_;
};

// The page's canvas shows these pixels (FrameBytes of them): the program's display, or a frame
// of the night played over it.
void ShowPixelsOnPage(const std::uint8_t* pixels);

// The value the page's address gives `name` ("?year=1985": "1985"), as UTF-8; nothing when the
// address has no such parameter.
std::optional<std::string> PageAddressValue(std::string_view name);

// The page tells its visitor why the address's answers were not typed.
void TellPageAddressRefused(std::string_view notice);

// The printer of the page: ZENOVAR.PRN in the program's file system, as in the terminal, with
// the page told after each report so that it keeps the report's bytes and its link offers them.
class BrowserPrinter : public FilePrinter {
public:
    BrowserPrinter() = default;
    ~BrowserPrinter() override { endReport(); }

    void endReport() noexcept override;

protected:
    void openDevice() override;

private:
    bool open_ = false;
};

}  // namespace zenovar
