#include "web/browser_session.hpp"

#include <emscripten.h>

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/leaving.hpp"
#include "web/browser_keys.hpp"

// The page's side of each call lives in index.html, under Module.zenovar; these only hand
// over.
// clang-format off
EM_JS(void, zenovar_show_frame, (const std::uint8_t* pixels, int bytes), {
    Module.zenovar.showFrame(HEAPU8.subarray(pixels, pixels + bytes));
});
// Copies the oldest waiting key's name into `name` and returns 1 when Control was held, 0 when
// not; -1 when no key waits.
EM_JS(int, zenovar_next_key, (char* name, int capacity), {
    const key = Module.zenovar.keys.shift();
    if (key === undefined) return -1;
    stringToUTF8(key.name, name, capacity);
    return key.control ? 1 : 0;
});
// The screen's text, a line to each '\n', in the PC's characters: the text screen's rows, or
// the words the chart drew (`chart` 1).
EM_JS(void, zenovar_show_text, (const char* text, int bytes, int chart), {
    Module.zenovar.showText(HEAPU8.subarray(text, text + bytes), chart === 1);
});
// The chart's description (see BrowserSession::describeChartWith), once it is shown.
EM_JS(void, zenovar_chart_shown, (const char* json), {
    const chart = JSON.parse(UTF8ToString(json));
    Module.zenovar.chartShown(chart.settings, chart.bodies);
});
// A new run begins: keys typed before it are dropped.
EM_JS(void, zenovar_run_begins, (), { Module.zenovar.runBegins(); });
// 1 when a break waits among the keys typed.
EM_JS(int, zenovar_break_waiting, (), { return Module.zenovar.breakWaiting() ? 1 : 0; });
EM_ASYNC_JS(void, zenovar_sleep, (double milliseconds), {
    await Module.zenovar.sleep(milliseconds);
});
// Hands the browser its turn (input, paints) and comes back as soon as it has had it.
EM_ASYNC_JS(void, zenovar_yield, (), { await Module.zenovar.yieldTurn(); });
EM_JS(void, zenovar_ring, (), { Module.zenovar.ring(); });
EM_JS(void, zenovar_printed, (int reports), { Module.zenovar.printed(reports); });
EM_JS(void, zenovar_ended, (int status), { Module.zenovar.ended(status); });
// 1 once the user has asked for a new run since the last end.
EM_JS(int, zenovar_restart_asked, (), { return Module.zenovar.restartAsked() ? 1 : 0; });
// clang-format on

namespace zenovar {

namespace {

// Longer than any key name the browser gives ("AudioVolumeDown" and the like).
constexpr int KeyNameCapacity = 64;

}  // namespace

BrowserSession::BrowserSession(Display& display) : display_(display) {
    zenovar_run_begins();
    lastYield_ = emscripten_get_now();
}

void BrowserSession::present() {
    if (frame_.update(display_, BlinkState::At(emscripten_get_now()))) {
        zenovar_show_frame(frame_.pixels(), FrameBytes);
    }
}

void BrowserSession::presentAll() {
    present();
    presentText();
}

// Not on a blink: only what the screen says.
void BrowserSession::presentText() {
    const bool chart = display_.mode() == ScreenMode::Graphics;
    const std::uint64_t content = chart ? display_.graphics().revision() : display_.text().revision();
    if (display_.modeRevision() == textModeRevision_ && content == textContentRevision_) return;
    textModeRevision_ = display_.modeRevision();
    textContentRevision_ = content;
    std::string text;
    if (chart) {
        for (const DrawnText& drawn : display_.graphics().texts()) {
            text += drawn.text();
            text += '\n';
        }
    } else {
        for (int row = 1; row <= ScreenRows; ++row) {
            text += display_.text().rowTextTrimmed(row);
            text += '\n';
        }
    }
    zenovar_show_text(text.data(), static_cast<int>(text.size()), chart ? 1 : 0);
    if (chart) {
        const std::string description = describeChart_ ? describeChart_() : std::string("{\"settings\":{},\"bodies\":[]}");
        zenovar_chart_shown(description.c_str());
    }
}

std::optional<Key> BrowserSession::takeKey() {
    std::array<char, KeyNameCapacity> name{};
    for (;;) {
        const int control = zenovar_next_key(name.data(), KeyNameCapacity);
        if (control < 0) return std::nullopt;
        if (const std::optional<Key> key = KeyFromBrowser(name.data(), control == 1)) return key;
    }
}

std::optional<Key> BrowserSession::poll() {
    present();
    return takeKey();
}

void BrowserSession::sleepUntilEventOr(double deadlineMilliseconds) {
    const double now = emscripten_get_now();
    const double untilBlink = MillisecondsToNextBlink(now);
    zenovar_sleep(std::fmax(0.0, std::fmin(untilBlink, deadlineMilliseconds - now)));
    // The page has just had its turn: a read begun now yields only after an interval of its own.
    lastYield_ = emscripten_get_now();
}

Key BrowserSession::waitKey() {
    for (;;) {
        presentAll();
        if (const std::optional<Key> key = takeKey()) return *key;
        sleepUntilEventOr(INFINITY);
    }
}

void BrowserSession::ring() { zenovar_ring(); }

void BrowserSession::heed() {
    if (emscripten_get_now() - lastYield_ >= YieldIntervalMilliseconds) {
        zenovar_yield();
        lastYield_ = emscripten_get_now();
    }
    // Ahead of the keys typed before it, as at a prompt.
    if (zenovar_break_waiting() != 0) throw BreakRequest{};
}

void BrowserSession::wait(std::chrono::milliseconds duration) {
    const double deadline = emscripten_get_now() + static_cast<double>(duration.count());
    for (;;) {
        presentAll();
        if (zenovar_break_waiting() != 0) throw BreakRequest{};
        if (emscripten_get_now() >= deadline) return;
        // A key ends the sleep early but not the pause; it stays queued for the next read.
        sleepUntilEventOr(deadline);
    }
}

void BrowserSession::finish(int exitStatus) {
    frame_.endRun();
    presentAll();
    zenovar_ended(exitStatus);
    while (zenovar_restart_asked() == 0) {
        sleepUntilEventOr(INFINITY);
        present();
    }
}

void BrowserPrinter::openDevice() {
    FilePrinter::openDevice();
    open_ = true;
}

void BrowserPrinter::endReport() noexcept {
    FilePrinter::endReport();
    if (!open_) return;
    open_ = false;
    ++reports_;
    zenovar_printed(reports_);
}

}  // namespace zenovar
