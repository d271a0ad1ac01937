#pragma once
// The real zenovar in a fresh folder on a pseudo-terminal of its own (a new session, the
// terminal its controlling one), for tests and benchmarks that play the terminal on the master
// side. Only the pieces every player needs are here: how it plays its own part (reading,
// answering, typing) is each player's.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "tests/terminal/terminal_emulator.hpp"

namespace zenovar::testing {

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

inline bool SameMode(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
           std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc)) && cfgetispeed(&a) == cfgetispeed(&b) &&
           cfgetospeed(&a) == cfgetospeed(&b);
}

struct PtyWindow {
    unsigned short columns = 80;
    unsigned short rows = 25;
    unsigned short xpixel = 0;  // the window in pixels as the driver reports it, 0: untold
    unsigned short ypixel = 0;
};

// Made with its folder and terminal; the program starts with start(), so that the folder can
// be furnished first. The master side does not block: a player polls it.
class ProgramOnPty {
public:
    // The folder is named from `prefix`, e.g. "/tmp/zenovar-paste".
    explicit ProgramOnPty(const std::string& prefix, PtyWindow window = {}) {
        std::string folder = prefix + "-XXXXXX";
        if (::mkdtemp(folder.data()) == nullptr) throw std::runtime_error("mkdtemp");
        folder_ = folder;
        winsize size{};
        size.ws_col = window.columns;
        size.ws_row = window.rows;
        size.ws_xpixel = window.xpixel;
        size.ws_ypixel = window.ypixel;
        if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
        ::tcgetattr(slave_, &modeBefore_);
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~ProgramOnPty() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
        if (slave_ >= 0) ::close(slave_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ProgramOnPty(const ProgramOnPty&) = delete;
    ProgramOnPty& operator=(const ProgramOnPty&) = delete;

    // As an xterm shows itself, with nothing that tells of a multiplexer or another terminal.
    // Its standard output is the terminal, or the given descriptor (a pipe, say).
    void start(int output = -1) {
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            ::setsid();
            ::ioctl(slave_, TIOCSCTTY, 0);
            for (int fd = 0; fd <= 2; ++fd) ::dup2(fd == 1 && output >= 0 ? output : slave_, fd);
            if (output > 2) ::close(output);
            ::close(slave_);
            ::close(master_);
            if (::chdir(folder_.c_str()) != 0) ::_exit(126);
            ::setenv("TERM", "xterm-256color", 1);
            for (const char* name : {"TMUX", "STY", "TERM_PROGRAM", "LC_TERMINAL"}) ::unsetenv(name);
            ::execl(ZENOVAR_PROGRAM, "zenovar", static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }

    const std::filesystem::path& folder() const { return folder_; }
    int master() const { return master_; }
    int slave() const { return slave_; }
    pid_t pid() const { return pid_; }
    bool exited() const { return exited_; }
    // The terminal's mode now, as the program left it, against the one it was given.
    bool modeRestored() const {
        termios after{};
        ::tcgetattr(slave_, &after);
        return SameMode(modeBefore_, after);
    }

    // Appends one read of what the program has written; what read() returned.
    ssize_t readInto(std::string& output) {
        char buffer[65536];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) output.append(buffer, static_cast<std::size_t>(n));
        return n;
    }
    // Writes what the terminal takes of the keys; what write() returned.
    ssize_t write(std::string_view keys) { return ::write(master_, keys.data(), keys.size()); }
    void hangUp() {
        ::close(master_);
        master_ = -1;
    }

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
    int master_ = -1;
    int slave_ = -1;
    termios modeBefore_{};
    pid_t pid_ = -1;
    bool exited_ = false;
};

}  // namespace zenovar::testing
