#pragma once
// A pseudo-terminal whose slave side a terminal session uses as its terminal, while the test
// plays the terminal emulator on the master side. A reader thread drains the master so the
// session never blocks on a full buffer; given answers, it plays a terminal that answers the
// start-up questions (as a kitty, a sixel or a plain terminal does) once they have arrived.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "terminal/terminal_probe.hpp"

namespace zenovar::testing {

class Pty {
public:
    struct Terminal {
        unsigned short columns = 80;
        unsigned short rows = 25;
        unsigned short xpixel = 0;  // the window in pixels, 0 where the terminal does not tell
        unsigned short ypixel = 0;
        std::string answers;  // written once the questions have arrived, after answerDelay
        std::chrono::milliseconds answerDelay{0};
    };

    Pty() : Pty(Terminal{}) {}
    // A terminal of this window that answers nothing.
    Pty(unsigned short columns, unsigned short rows) : Pty(Window(columns, rows)) {}
    explicit Pty(Terminal terminal) : answers_(std::move(terminal.answers)), answerDelay_(terminal.answerDelay) {
        winsize size{};
        size.ws_col = terminal.columns;
        size.ws_row = terminal.rows;
        size.ws_xpixel = terminal.xpixel;
        size.ws_ypixel = terminal.ypixel;
        if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
        reader_ = std::thread([this] { readLoop(); });
    }
    ~Pty() {
        stopReading();
        if (master_ >= 0) ::close(master_);
        ::close(slave_);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    int slave() const { return slave_; }
    termios mode() const {
        termios t{};
        ::tcgetattr(slave_, &t);
        return t;
    }
    void type(std::string_view bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void resize(unsigned short columns, unsigned short rows, unsigned short xpixel = 0, unsigned short ypixel = 0) {
        winsize size{};
        size.ws_col = columns;
        size.ws_row = rows;
        size.ws_xpixel = xpixel;
        size.ws_ypixel = ypixel;
        ::ioctl(master_, TIOCSWINSZ, &size);
    }
    // A terminal that reads none of the output (until resumed): what the session writes stays
    // in the pseudo-terminal, which is filled up at once so that the next write must wait.
    void stopReadingAndFill() {
        paused_ = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));  // a read under way ends
        const std::string path = "/proc/self/fd/" + std::to_string(slave_);
        const int fill = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY);
        ASSERT_GE(fill, 0);
        const std::string block(4096, '.');
        while (::write(fill, block.data(), block.size()) > 0) {
        }
        ::close(fill);
    }
    void resumeReading() { paused_ = false; }
    void hangUp() {
        stopReading();
        ::close(master_);
        master_ = -1;
    }

    std::string output() {
        std::lock_guard lock(mutex_);
        return output_;
    }
    // Waits (at most a generous bound, so a fault fails instead of hanging) until the output
    // so far satisfies the condition.
    bool waitForOutput(const std::function<bool(const std::string&)>& condition) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return condition(output_); });
    }
    bool waitForText(std::string_view text) {
        return waitForOutput([&](const std::string& out) { return out.find(text) != std::string::npos; });
    }

private:
    static Terminal Window(unsigned short columns, unsigned short rows) {
        Terminal terminal;
        terminal.columns = columns;
        terminal.rows = rows;
        return terminal;
    }
    void readLoop() {
        char buffer[65536];
        bool answered = answers_.empty();
        while (!stop_) {
            if (paused_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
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
                std::this_thread::sleep_for(answerDelay_);
                if (::write(master_, answers_.data(), answers_.size()) < 0) return;
            }
        }
    }
    void stopReading() {
        if (reader_.joinable()) {
            stop_ = true;
            reader_.join();
        }
    }

    std::string answers_;
    std::chrono::milliseconds answerDelay_;
    int master_ = -1;
    int slave_ = -1;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> paused_{false};
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::string output_;
};

}  // namespace zenovar::testing
