#include "web/browser_session.hpp"

#include <emscripten.h>

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/leaving.hpp"
#include "platform/pc_colours.hpp"
#include "web/browser_keys.hpp"

// The page's side of each call is Module.zenovar, made by the page's scripts (web/site/); these
// only hand over.
// clang-format off
EM_JS(void, zenovar_show_frame, (const std::uint8_t* pixels, int bytes), {
    Module.zenovar.showFrame(HEAPU8.subarray(pixels, pixels + bytes));
});
// Once, before the first frame: what the page must know of the program's screen and bell, and
// its colours (red, green, blue and the night look's red, four bytes to a colour).
EM_JS(void, zenovar_tell_page, (int width, int height, double bellIntervalMilliseconds, const std::uint8_t* colours,
                                int colourCount), {
    const table = [];
    for (let k = 0; k < colourCount; ++k) {
        const at = colours + 4 * k;
        table.push({ red: HEAPU8[at], green: HEAPU8[at + 1], blue: HEAPU8[at + 2], nightRed: HEAPU8[at + 3] });
    }
    Module.zenovar.screenIs(width, height, bellIntervalMilliseconds, table);
});
// The address parameter's value into `value` (at most `capacity` bytes with its NUL); returns
// its whole length in UTF-8 bytes, or -1 when the address lacks it.
EM_JS(int, zenovar_address_value, (const char* name, char* value, int capacity), {
    const given = Module.zenovar.addressValue(UTF8ToString(name));
    if (given === null) return -1;
    stringToUTF8(given, value, capacity);
    return lengthBytesUTF8(given);
});
EM_JS(void, zenovar_address_refused, (const char* notice), {
    Module.zenovar.addressRefused(UTF8ToString(notice));
});
// Copies the oldest waiting key's name into `name` and returns 1 when Control was held, 0 when
// not; -1 when no key waits.
EM_JS(int, zenovar_next_key, (char* name, int capacity), {
    const key = Module.zenovar.keys.shift();
    if (key === undefined) return -1;
    stringToUTF8(key.name, name, capacity);
    return key.control ? 1 : 0;
});
// The screen's text, a line to each '\n', in printable ASCII (all the program writes): the text
// screen's rows, or the words the chart drew (the first `chartWords` lines) and the text rows
// under the chart; `chartWords` is -1 for the text screen.
EM_JS(void, zenovar_show_text, (const char* text, int bytes, int chartWords), {
    Module.zenovar.showText(HEAPU8.subarray(text, text + bytes), chartWords);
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
// A report has gone to ZENOVAR.PRN, after what the file held before it.
EM_JS(void, zenovar_printed, (), { Module.zenovar.printed(); });
EM_JS(void, zenovar_ended, (int status), { Module.zenovar.ended(status); });
// 1 once the user has asked for a new run since the last end.
EM_JS(int, zenovar_restart_asked, (), { return Module.zenovar.restartAsked() ? 1 : 0; });
// clang-format on

namespace zenovar {

namespace {

// Longer than any key name the browser gives ("AudioVolumeDown" and the like).
constexpr int KeyNameCapacity = 64;

}  // namespace

void ShowPixelsOnPage(const std::uint8_t* pixels) { zenovar_show_frame(pixels, FrameBytes); }

std::optional<std::string> PageAddressValue(std::string_view name) {
    const std::string key(name);
    const int bytes = zenovar_address_value(key.c_str(), nullptr, 0);
    if (bytes < 0) return std::nullopt;
    // The value's bytes as they are, a NUL among them included (a prompt refuses it).
    std::string value(static_cast<std::size_t>(bytes) + 1, '\0');
    zenovar_address_value(key.c_str(), value.data(), bytes + 1);
    value.resize(static_cast<std::size_t>(bytes));
    return value;
}

void TellPageAddressRefused(std::string_view notice) { zenovar_address_refused(std::string(notice).c_str()); }

BrowserSession::BrowserSession(Display& display) : display_(display) {
    std::array<std::uint8_t, PcColours.size() * 4> colours{};
    for (std::size_t k = 0; k < PcColours.size(); ++k) {
        colours[k * 4] = PcColours[k].red;
        colours[k * 4 + 1] = PcColours[k].green;
        colours[k * 4 + 2] = PcColours[k].blue;
        colours[k * 4 + 3] = PcColours[k].nightRed;
    }
    zenovar_tell_page(FrameWidth, FrameHeight, static_cast<double>(BellInterval.count()), colours.data(),
                      static_cast<int>(PcColours.size()));
    zenovar_run_begins();
    lastYield_ = emscripten_get_now();
}

void BrowserSession::present() {
    if (frame_.update(display_, BlinkState::At(emscripten_get_now()))) {
        ShowPixelsOnPage(frame_.pixels());
    }
}

void BrowserSession::presentAll() {
    present();
    presentText();
}

// Not on a blink: only what the screen says. Under a chart stands what the text screen holds
// (the fault report or "*Break*" that ended the run), as the ended chart's frame shows it.
void BrowserSession::presentText() {
    const bool chart = display_.mode() == ScreenMode::Graphics;
    const TextScreen& screen = display_.text();
    const std::uint64_t graphics = chart ? display_.graphics().revision() : 0;
    if (display_.modeRevision() == textModeRevision_ && screen.revision() == textContentRevision_ &&
        graphics == chartRevision_) {
        return;
    }
    textModeRevision_ = display_.modeRevision();
    textContentRevision_ = screen.revision();
    chartRevision_ = graphics;
    std::string text;
    int words = -1;
    if (chart) {
        words = 0;
        for (const DrawnText& drawn : display_.graphics().texts()) {
            text += drawn.text();
            text += '\n';
            ++words;
        }
        const TextScreen::UsedRows used = screen.usedRows();
        for (int k = 0; k < used.count(); ++k) {
            text += screen.rowTextTrimmed(used.first + k);
            text += '\n';
        }
    } else {
        for (int row = 1; row <= ScreenRows; ++row) {
            text += screen.rowTextTrimmed(row);
            text += '\n';
        }
    }
    zenovar_show_text(text.data(), static_cast<int>(text.size()), words);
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
    zenovar_printed();
}

}  // namespace zenovar
