#pragma once
// The signals a terminal program answers, carried to its waits by a self-pipe: a handler can
// do nothing safely but write a byte, so each caught signal writes its number, and every wait
// polls the pipe's read end beside what it waits for.
#include <cstddef>
#include <string>

#include <signal.h>

namespace zenovar {

// The signals that end the run, wherever it waits.
inline constexpr int TerminatingSignals[] = {SIGINT, SIGTERM, SIGHUP};

constexpr bool IsTerminatingSignal(int signal) {
    for (const int terminating : TerminatingSignals)
        if (signal == terminating) return true;
    return false;
}

class SignalPipe {
public:
    // Catches the terminating signals, SIGWINCH, SIGTSTP and SIGCONT into the pipe and ignores
    // SIGPIPE (a closed output shows up as a failed write); a SIGTSTP that whoever started us
    // ignored stays ignored. Signal dispositions belong to the whole process, so only one may
    // exist at a time (std::logic_error otherwise). A "Device Fault" when the pipe or a
    // handler cannot be had.
    SignalPipe();
    // Every disposition as it was, the pipe closed.
    ~SignalPipe();
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;

    int readFd() const { return pipe_[0]; }
    bool stopsIgnored() const { return stopsIgnored_; }

    // Appends the numbers of the signals caught since, oldest first, as bytes, while
    // `pending` holds fewer than `limit` (more waiting at once are repeats).
    void drainInto(std::string& pending, std::size_t limit) const;

    // Stops the whole process group (the shell's job; a shell wrapping us stops with us) by
    // SIGTSTP's default action, and returns once it is continued. A termination signal that
    // comes meanwhile waits in the pipe.
    void stopProcessGroup() const;

private:
    static constexpr int CaughtCount = 7;
    int pipe_[2] = {-1, -1};
    struct sigaction saved_[CaughtCount] = {};
    int installed_ = 0;  // how many of the dispositions are ours
    bool stopsIgnored_ = false;

    void release() noexcept;
};

}  // namespace zenovar
