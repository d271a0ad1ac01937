#include "web/browser_session.hpp"

#include <emscripten.h>

#include <array>
#include <cmath>
#include <string_view>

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
EM_JS(void, zenovar_drop_keys, (), { Module.zenovar.keys.length = 0; });
EM_ASYNC_JS(void, zenovar_sleep, (double milliseconds), {
    await Module.zenovar.sleep(milliseconds);
});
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

BrowserSession::BrowserSession(Display& display) : display_(display) { zenovar_drop_keys(); }

void BrowserSession::present() {
    if (frame_.update(display_, BlinkState::At(emscripten_get_now()))) {
        zenovar_show_frame(frame_.pixels(), FrameBytes);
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
}

Key BrowserSession::waitKey() {
    for (;;) {
        present();
        if (const std::optional<Key> key = takeKey()) return *key;
        sleepUntilEventOr(INFINITY);
    }
}

void BrowserSession::ring() { zenovar_ring(); }

void BrowserSession::wait(std::chrono::milliseconds duration) {
    const double deadline = emscripten_get_now() + static_cast<double>(duration.count());
    for (;;) {
        present();
        if (emscripten_get_now() >= deadline) return;
        // A key ends the sleep early but not the pause; it stays queued for the next read.
        sleepUntilEventOr(deadline);
    }
}

void BrowserSession::finish(int exitStatus) {
    frame_.endRun();
    present();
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
