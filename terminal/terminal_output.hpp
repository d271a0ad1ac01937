#pragma once
// Where the terminal session's output is written. A terminal, a pipe or a socket can take
// nothing for as long as its reader wants, and every wait for it must still answer the user,
// so none of them is written in a way that blocks: a terminal or a pipe is reopened without
// blocking (a descriptor of its own, so the shell's stays as it was), a socket is sent to
// without waiting. Anything else (a file, a device) is written as it is, and so is an output
// not opened for writing (one that is closed, or stands in for a closed one), which must go
// on failing.
#include <string_view>

#include <sys/types.h>

namespace zenovar {

class TerminalOutput {
public:
    explicit TerminalOutput(int outputFd);
    ~TerminalOutput();
    TerminalOutput(const TerminalOutput&) = delete;
    TerminalOutput& operator=(const TerminalOutput&) = delete;

    // What to poll for POLLOUT.
    int fd() const { return fd_; }
    // One write of as much as the output takes now: write(2)'s result, -1 with EAGAIN where
    // it takes nothing for now.
    ssize_t writeSome(std::string_view bytes) const;

private:
    int fd_;
    bool own_ = false;
    bool socket_ = false;
};

}  // namespace zenovar
