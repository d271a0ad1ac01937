#pragma once
// Pseudo-terminals for the tests, the test playing the terminal emulator on the master side:
// - PseudoTerminal: the pair itself, of a given window, and what every player needs of it;
// - Pty: for a terminal session in this process on the slave side. A reader thread drains the
//   master so the session never blocks on a full buffer (unless told to stop); given answers,
//   it plays a terminal that answers the start-up questions (as a kitty, a sixel or a plain
//   terminal does) once they have arrived;
// - ProgramOnPty: the real zenovar in a fresh folder, the slave side its controlling terminal
//   (a new session). Its master does not block: a player polls it, and how it plays its own
//   part (reading, answering, typing) is each player's.
// Players compare the terminal's mode with SameMode and read what is shown with ScreenOf.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "terminal/terminal_probe.hpp"
#include "tests/terminal/terminal_emulator.hpp"

namespace zenovar::testing {

inline bool SameMode(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc)) && cfgetispeed(&a) == cfgetispeed(&b) &&
           cfgetospeed(&a) == cfgetospeed(&b);
}

// What the screen shows: the output played on an 80 x 25 terminal, the pictures (control
// strings: DCS sixels, APC kitty commands) taken out first.
inline TerminalEmulator ScreenOf(std::string_view bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\x1b' && i + 1 < bytes.size() && (bytes[i + 1] == 'P' || bytes[i + 1] == '_')) {
            const std::size_t end = bytes.find("\x1b\\", i + 2);
            if (end == std::string_view::npos) break;
            i = end + 1;
            continue;
        }
        text += bytes[i];
    }
    TerminalEmulator terminal(80, 25);
    terminal.feed(text);
    return terminal;
}

struct PtyWindow {
    unsigned short columns = 80;
    unsigned short rows = 25;
    unsigned short xpixel = 0;  // the window in pixels as the driver reports it, 0: untold
    unsigned short ypixel = 0;
};

class PseudoTerminal {
public:
    explicit PseudoTerminal(PtyWindow window = {}) {
        winsize size{};
        size.ws_col = window.columns;
        size.ws_row = window.rows;
        size.ws_xpixel = window.xpixel;
        size.ws_ypixel = window.ypixel;
        if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
    }
    ~PseudoTerminal() {
        if (master_ >= 0) ::close(master_);
        if (slave_ >= 0) ::close(slave_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int master() const { return master_; }
    int slave() const { return slave_; }
    termios mode() const {
        termios t{};
        ::tcgetattr(slave_, &t);
        return t;
    }
    void resize(unsigned short columns, unsigned short rows, unsigned short xpixel = 0, unsigned short ypixel = 0) {
        winsize size{};
        size.ws_col = columns;
        size.ws_row = rows;
        size.ws_xpixel = xpixel;
        size.ws_ypixel = ypixel;
        ::ioctl(master_, TIOCSWINSZ, &size);
    }
    // The terminal goes away: the slave side hangs up.
    void closeMaster() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }

private:
    int master_ = -1;
    int slave_ = -1;
};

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
    explicit Pty(Terminal terminal)
        : terminal_({terminal.columns, terminal.rows, terminal.xpixel, terminal.ypixel}),
          answers_(std::move(terminal.answers)),
          answerDelay_(terminal.answerDelay) {
        reader_ = std::thread([this] { readLoop(); });
    }
    ~Pty() { stopReading(); }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    int slave() const { return terminal_.slave(); }
    termios mode() const { return terminal_.mode(); }
    void type(std::string_view bytes) {
        ASSERT_EQ(::write(terminal_.master(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void resize(unsigned short columns, unsigned short rows, unsigned short xpixel = 0, unsigned short ypixel = 0) {
        terminal_.resize(columns, rows, xpixel, ypixel);
    }
    // A terminal that reads none of the output (until resumed): what the session writes stays
    // in the pseudo-terminal, which is filled up at once so that the next write must wait.
    void stopReadingAndFill() {
        paused_ = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));  // a read under way ends
        const std::string path = "/proc/self/fd/" + std::to_string(terminal_.slave());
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
        terminal_.closeMaster();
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
            pollfd fd{terminal_.master(), POLLIN, 0};
            if (::poll(&fd, 1, 10) <= 0) continue;
            const ssize_t n = ::read(terminal_.master(), buffer, sizeof buffer);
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
                if (::write(terminal_.master(), answers_.data(), answers_.size()) < 0) return;
            }
        }
    }
    void stopReading() {
        if (reader_.joinable()) {
            stop_ = true;
            reader_.join();
        }
    }

    PseudoTerminal terminal_;
    std::string answers_;
    std::chrono::milliseconds answerDelay_;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> paused_{false};
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::string output_;
};

// Made with its folder and terminal; the program starts with start(), so that the folder can
// be furnished first.
class ProgramOnPty {
public:
    // The folder is named from `prefix`, e.g. "/tmp/zenovar-paste".
    explicit ProgramOnPty(const std::string& prefix, PtyWindow window = {}) : terminal_(window) {
        std::string folder = prefix + "-XXXXXX";
        if (::mkdtemp(folder.data()) == nullptr) throw std::runtime_error("mkdtemp");
        folder_ = folder;
        ::tcgetattr(terminal_.slave(), &modeBefore_);
        ::fcntl(terminal_.master(), F_SETFL, ::fcntl(terminal_.master(), F_GETFL) | O_NONBLOCK);
    }
    ~ProgramOnPty() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ProgramOnPty(const ProgramOnPty&) = delete;
    ProgramOnPty& operator=(const ProgramOnPty&) = delete;

#ifdef ZENOVAR_PROGRAM
    // As an xterm shows itself, with nothing that tells of a multiplexer or another terminal.
    // Its standard output is the terminal, or the given descriptor (a pipe, say).
    void start(int output = -1) { start(ZENOVAR_PROGRAM, {}, output); }
#endif
    // Another of the project's programs, with arguments, in the same terminal.
    void start(const std::string& program, const std::vector<std::string>& arguments, int output = -1) {
        // Made before the fork: the child only calls what is safe there.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            ::setsid();
            ::ioctl(terminal_.slave(), TIOCSCTTY, 0);
            for (int fd = 0; fd <= 2; ++fd) ::dup2(fd == 1 && output >= 0 ? output : terminal_.slave(), fd);
            if (output > 2) ::close(output);
            ::close(terminal_.slave());
            ::close(terminal_.master());
            if (::chdir(folder_.c_str()) != 0) ::_exit(126);
            ::setenv("TERM", "xterm-256color", 1);
            for (const char* name : {"TMUX", "STY", "TERM_PROGRAM", "LC_TERMINAL"}) ::unsetenv(name);
            for (const auto& [name, value] : environment_) ::setenv(name.c_str(), value.c_str(), 1);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
    }

    // A variable the next start sets after those above (TERM=linux, say).
    void setEnvironment(const std::string& name, const std::string& value) { environment_.emplace_back(name, value); }

    const std::filesystem::path& folder() const { return folder_; }
    int master() const { return terminal_.master(); }
    int slave() const { return terminal_.slave(); }
    pid_t pid() const { return pid_; }
    bool exited() const { return exited_; }
    // The terminal's mode now, as the program left it, against the one it was given.
    bool modeRestored() const { return SameMode(modeBefore_, terminal_.mode()); }

    // Appends one read of what the program has written; what read() returned.
    ssize_t readInto(std::string& output) {
        char buffer[65536];
        const ssize_t n = ::read(terminal_.master(), buffer, sizeof buffer);
        if (n > 0) output.append(buffer, static_cast<std::size_t>(n));
        return n;
    }
    // Writes what the terminal takes of the keys; what write() returned.
    ssize_t write(std::string_view keys) { return ::write(terminal_.master(), keys.data(), keys.size()); }
    void hangUp() { terminal_.closeMaster(); }

    // The exit status (128 + the signal for a killed program) once it has ended; nothing
    // while it runs.
    std::optional<int> ended(rusage* usage = nullptr) {
        int status = 0;
        if (::wait4(pid_, &status, WNOHANG, usage) != pid_) return std::nullopt;
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    std::filesystem::path folder_;
    PseudoTerminal terminal_;
    termios modeBefore_{};
    std::vector<std::pair<std::string, std::string>> environment_;
    pid_t pid_ = -1;
    bool exited_ = false;
};

}  // namespace zenovar::testing
