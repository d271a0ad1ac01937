#pragma once
// The browser front end: the display shown on the page's canvas, the keyboard read from it,
// the bell and the real-time pause. The program's waits stay blocking calls: while one
// waits, the page runs (emscripten's Asyncify unwinds the program's stack into the page's
// event loop and back), so keys arrive, the cursor blinks and uploads are taken meanwhile.
#include <chrono>
#include <optional>

#include "platform/bell.hpp"
#include "platform/display.hpp"
#include "platform/keyboard.hpp"
#include "platform/printer.hpp"
#include "web/screen_frame.hpp"

namespace zenovar {

class BrowserSession : public Keyboard, public Bell, public Pause {
public:
    // Keys typed before the session (while a previous run's last screen stood) are dropped.
    explicit BrowserSession(Display& display);

    // Shows the display on the canvas when it or its blinking changed.
    void present();

    std::optional<Key> poll() override;
    // Presents, then lets the page run until a key arrives, redrawing as the cursor blinks.
    Key waitKey() override;
    void ring() override;
    // Presents and lets the page run for the duration; keys typed meanwhile wait.
    void wait(std::chrono::milliseconds duration) override;

    // After the run: the last screen stays (its cursor still blinking) and the page offers to
    // start again; returns when the user takes the offer.
    void finish(int exitStatus);

private:
    std::optional<Key> takeKey();
    void sleepUntilEventOr(double deadlineMilliseconds);

    Display& display_;
    ScreenFrame frame_;
};

// The printer of the page: ZENOVAR.PRN in the program's file system, as in the terminal, with
// the page told after each report so its link offers the file's bytes as they are now.
class BrowserPrinter : public FilePrinter {
public:
    BrowserPrinter() = default;
    ~BrowserPrinter() override { endReport(); }

    void endReport() noexcept override;
    int reports() const { return reports_; }

protected:
    void openDevice() override;

private:
    bool open_ = false;
    int reports_ = 0;
};

}  // namespace zenovar
