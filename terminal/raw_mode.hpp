#pragma once
// The input terminal's mode: raw while the program reads keys, given back as it was found at
// a stop and at the end, and never touched from the background.
#include <termios.h>

namespace zenovar {

// Whether this process may use the terminal on the descriptor now: not while its shell has
// the job in the background. A descriptor that is not the controlling terminal (or none, -1)
// has no foreground to lose.
bool InForegroundOf(int terminal);

class RawMode {
public:
    // Where the input is a terminal: reads its mode and sets the raw one at once (no echo, no
    // line editing, Ctrl-C, Ctrl-Z and Ctrl-S as bytes; output processing as it was), keeping
    // keys typed before. Otherwise nothing. A "Device Fault" when the mode cannot be read or set.
    explicit RawMode(int inputFd);
    ~RawMode() { release(false); }
    RawMode(const RawMode&) = delete;
    RawMode& operator=(const RawMode&) = delete;

    bool active() const { return active_; }  // the input is a terminal we set raw at start
    bool taken() const { return taken_; }    // and our mode is on it now (not while stopped)
    // The key that stopped the program before raw mode, which arrives as a byte now; -1 none.
    int suspendByte() const { return suspendByte_; }
    bool inForeground() const { return InForegroundOf(active_ ? fd_ : -1); }

    // Raw again, after a stop.
    void takeAgain();
    // The mode found at start, if ours is on the terminal: after the output has drained
    // unless `now` (a terminal that reads none would never drain); from the background with
    // SIGTTOU held off, which would stop the program instead.
    void giveBack(bool now);
    // Given back for good.
    void release(bool now) noexcept;

private:
    int fd_;
    bool active_ = false;
    bool taken_ = false;
    termios found_{};
    termios raw_{};
    int suspendByte_ = -1;
};

}  // namespace zenovar
