#include "terminal/signal_pipe.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <iterator>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include "common/fault.hpp"
#include "platform/printer.hpp"
#include "terminal/locations.hpp"

namespace zenovar {
namespace {

// The write end of the self-pipe. The handler cannot reach the object, so this one descriptor
// is all the process-wide state there is; -1 while no pipe exists.
volatile std::sig_atomic_t pipeWrite = -1;

extern "C" void onSignal(int signal) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // A full pipe already holds enough to wake the reader; losing this byte is harmless.
    [[maybe_unused]] const ssize_t written = ::write(pipeWrite, &byte, 1);
    errno = savedErrno;
}

// SIGTSTP and SIGCONT are job control's stop and continue: the terminal is given back before
// the stop and taken again after it.
constexpr int OtherCaught[] = {SIGWINCH, SIGPIPE, SIGTSTP, SIGCONT};

constexpr std::array<int, std::size(TerminatingSignals) + std::size(OtherCaught)> CaughtSignals() {
    std::array<int, std::size(TerminatingSignals) + std::size(OtherCaught)> caught{};
    std::size_t at = 0;
    for (const int signal : TerminatingSignals) caught[at++] = signal;
    for (const int signal : OtherCaught) caught[at++] = signal;
    return caught;
}
constexpr auto Caught = CaughtSignals();

}  // namespace

SignalPipe::SignalPipe() {
    if (pipeWrite != -1) throw std::logic_error("a terminal session is already active");
    static_assert(std::size(Caught) == CaughtCount);
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        RaiseFault(DeviceFaultMessage, {modules::Terminal, terminal_steps::SignalPipeMade});
    pipeWrite = pipe_[1];
    try {
        for (int i = 0; i < CaughtCount; ++i) {
            if (::sigaction(Caught[i], nullptr, &saved_[i]) != 0)
                RaiseFault(DeviceFaultMessage, {modules::Terminal, terminal_steps::SignalHandlersSet});
            installed_ = i + 1;
            // A stop that whoever started us chose to ignore stays ignored.
            if (Caught[i] == SIGTSTP && saved_[i].sa_handler == SIG_IGN) {
                stopsIgnored_ = true;
                continue;
            }
            struct sigaction action {};
            action.sa_handler = Caught[i] == SIGPIPE ? SIG_IGN : onSignal;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            if (::sigaction(Caught[i], &action, nullptr) != 0)
                RaiseFault(DeviceFaultMessage, {modules::Terminal, terminal_steps::SignalHandlersSet});
        }
    } catch (...) {
        release();
        throw;
    }
}

SignalPipe::~SignalPipe() { release(); }

void SignalPipe::release() noexcept {
    for (int i = 0; i < installed_; ++i) ::sigaction(Caught[i], &saved_[i], nullptr);
    installed_ = 0;
    if (pipe_[0] >= 0) {
        pipeWrite = -1;
        ::close(pipe_[0]);
        ::close(pipe_[1]);
        pipe_[0] = pipe_[1] = -1;
    }
}

void SignalPipe::drainInto(std::string& pending, std::size_t limit) const {
    unsigned char signals[64];
    for (;;) {
        const ssize_t n = ::read(pipe_[0], signals, sizeof signals);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i)
            if (pending.size() < limit) pending += static_cast<char>(signals[i]);
    }
}

void SignalPipe::stopProcessGroup() const {
    struct sigaction stop {}, ours {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    ::sigaction(SIGTSTP, &stop, &ours);
    ::kill(0, SIGTSTP);
    ::sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace zenovar
