#include "terminal/raw_mode.hpp"

#include <signal.h>
#include <unistd.h>

#include "common/fault.hpp"
#include "platform/printer.hpp"
#include "terminal/locations.hpp"

namespace zenovar {

bool InForegroundOf(int terminal) {
    if (terminal < 0) return true;
    const pid_t foreground = ::tcgetpgrp(terminal);
    return foreground < 0 || foreground == ::getpgrp();
}

RawMode::RawMode(int inputFd) : fd_(inputFd) {
    if (!::isatty(fd_)) return;
    if (::tcgetattr(fd_, &found_) != 0) RaiseFault(DeviceFaultMessage, {modules::Terminal, terminal_steps::ModeRead});
    raw_ = found_;
    // Every byte as typed, unechoed and at once; Ctrl-C, Ctrl-Z, Ctrl-S arrive as bytes
    // instead of acting on the process. Output processing stays as it was.
    raw_.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw_.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw_.c_cc[VMIN] = 1;
    raw_.c_cc[VTIME] = 0;
    // TCSANOW keeps keys typed before start: a waiting key ends the first wait.
    if (::tcsetattr(fd_, TCSANOW, &raw_) != 0)
        RaiseFault(DeviceFaultMessage, {modules::Terminal, terminal_steps::RawModeSet});
    active_ = true;
    taken_ = true;
    // The key that stopped the program before raw mode still does.
    if ((found_.c_lflag & ISIG) != 0 && found_.c_cc[VSUSP] != _POSIX_VDISABLE) suspendByte_ = found_.c_cc[VSUSP];
}

void RawMode::takeAgain() {
    if (!active_) return;
    ::tcsetattr(fd_, TCSANOW, &raw_);
    taken_ = true;
}

void RawMode::giveBack(bool now) {
    if (!active_ || !taken_) return;
    taken_ = false;
    if (inForeground()) {
        ::tcsetattr(fd_, now ? TCSANOW : TCSADRAIN, &found_);
        return;
    }
    // Put in the background while raw: the mode is still given back.
    sigset_t ttou, previous;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    ::pthread_sigmask(SIG_BLOCK, &ttou, &previous);
    ::tcsetattr(fd_, TCSANOW, &found_);
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void RawMode::release(bool now) noexcept {
    giveBack(now);
    active_ = false;
}

}  // namespace zenovar
