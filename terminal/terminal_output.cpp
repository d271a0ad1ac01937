/*
 * The constructor settles once how bytes go out, writeSome follows that choice, and the destructor
 * closes only a descriptor opened here.
 */
#include "terminal/terminal_output.hpp"

#include <string>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zenovar {

TerminalOutput::TerminalOutput(int outputFd) : fd_(outputFd) {
    const int access = ::fcntl(outputFd, F_GETFL);
    struct stat status {};
    if (access < 0 || (access & O_ACCMODE) == O_RDONLY || ::fstat(outputFd, &status) != 0) return;
    if (S_ISSOCK(status.st_mode)) {
        socket_ = true;
        return;
    }
    if (!::isatty(outputFd) && !S_ISFIFO(status.st_mode)) return;
    // A pipe whose reader is gone cannot be opened again; its writes fail as they should.
    const std::string path = "/proc/self/fd/" + std::to_string(outputFd);
    // O_NONBLOCK set by fcntl, even on a dup, would reach everyone sharing the open file
    // description; opening the path makes a separate one. On failure fd_ stays the caller's
    // descriptor.
    const int own = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (own >= 0) {
        fd_ = own;
        own_ = true;
    }
}

TerminalOutput::~TerminalOutput() {
    if (own_) ::close(fd_);
}

ssize_t TerminalOutput::writeSome(std::string_view bytes) const {
    // With MSG_NOSIGNAL a closed peer gives EPIPE, not SIGPIPE.
    if (socket_) return ::send(fd_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    return ::write(fd_, bytes.data(), bytes.size());
}

}  // namespace zenovar
