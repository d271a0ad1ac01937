#include "terminal/night_player.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <optional>

#include <poll.h>

#include "platform/leaving.hpp"

namespace zenovar {
namespace {

// The longest the player sleeps between looks at the keys: a lone Escape is told from the
// start of an arrow key by the time that passes after it, which the session measures at its
// polls.
constexpr std::chrono::milliseconds LongestSleep{20};

}  // namespace

int PlayNight(TerminalSession& session, Display& display, std::size_t count, const FrameDrawing& draw,
              std::chrono::milliseconds delay) {
    using Clock = std::chrono::steady_clock;
    if (count == 0) return 0;
    // Nothing on the screen waits for an answer, and q, Escape and Ctrl-C must end the play
    // also where the window is too small to show it.
    session.passKeysInSmallWindow();
    // The frame's drawing is laid over the shown screen, so the session sees a change (a new
    // revision) even where two frames look alike, and shows the whole frame anew.
    auto layer = std::make_unique<DrawingLayer>();
    const auto show = [&](std::size_t frame) {
        GraphicsScreen& drawn = draw(frame);
        drawn.takeLayer(*layer);
        display.graphics().clear();
        display.graphics().lay(*layer);
        session.present();
    };
    try {
        display.selectGraphicsMode();
        std::size_t frame = 0;
        bool paused = false;
        show(frame);
        Clock::time_point next = Clock::now() + delay;
        // What a key does; the exit status when it ends the play.
        const auto act = [&](const Key& key) -> std::optional<int> {
            if (key.kind == Key::Kind::Break) return exit_status::Break;
            if ((key.kind == Key::Kind::Character && (key.character == 'q' || key.character == 'Q')) ||
                key.named == Key::Named::Escape)
                return 0;
            if (key.kind == Key::Kind::Character && key.character == ' ') {
                paused = !paused;
                next = Clock::now() + delay;
            } else if (paused && (key.named == Key::Named::Left || key.named == Key::Named::Right)) {
                frame = key.named == Key::Named::Right ? (frame + 1) % count : (frame + count - 1) % count;
                show(frame);
            }
            return std::nullopt;
        };
        // A night of one frame is one chart: it stands until the way out, drawn again only when
        // the window asks for it.
        const bool still = count == 1;
        for (;;) {
            if (paused || still) {
                if (const auto status = act(session.waitKey())) return *status;
                continue;
            }
            while (const std::optional<Key> key = session.poll()) {
                if (const auto status = act(*key)) return *status;
                if (paused) break;
            }
            if (paused) continue;
            const Clock::time_point now = Clock::now();
            if (now >= next) {
                frame = (frame + 1) % count;
                show(frame);
                // A frame that took longer than the delay is not caught up on: the next waits
                // a whole delay.
                next += delay;
                if (next <= now) next = now + delay;
                continue;
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - now);
            const std::array<int, 2> watched = session.watched();
            pollfd fds[2] = {{watched[0], POLLIN, 0}, {watched[1], POLLIN, 0}};
            const int wait = static_cast<int>(std::min(left, LongestSleep).count());
            if (::poll(fds, watched[1] >= 0 ? 2 : 1, wait) < 0 && errno != EINTR) session.heed();
        }
    } catch (const SignalRequest& request) {
        return exit_status::SignalBase + request.signal;
    } catch (const BreakRequest&) {
        return exit_status::Break;
    } catch (const EndOfInput&) {
        return 0;
    }
}

}  // namespace zenovar
