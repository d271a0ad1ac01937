#include "platform/printer.hpp"

#include <array>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/fault.hpp"
#include "platform/locations.hpp"

namespace zenovar {

namespace {

using Clock = std::chrono::steady_clock;

// Steps of the printer in fault reports.
constexpr std::uint16_t OpeningStep = 1;
constexpr std::uint16_t CharacterStep = 2;

// How often a device that is not there yet (a named pipe without its reader) is asked again.
constexpr std::chrono::milliseconds RetryInterval{20};

[[noreturn]] void RefuseFor(int error, std::uint16_t step) {
    RaiseFault(error == ENOSPC ? OutOfPaperMessage : DeviceFaultMessage, {modules::Printer, step});
}

int MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

void Printer::beginReport() {
    column_ = 0;
    openDevice();
}

void Printer::write(std::string_view text) {
    for (const char c : text) {
        if (column_ == LineWidth) lineEnd();
        sendCharacter(c);
        ++column_;
    }
}

void Printer::lineEnd() {
    sendCharacter('\r');
    sendCharacter('\n');
    column_ = 0;
}

void FilePrinter::openDevice() {
    endReport();
    Clock::time_point deadline = Clock::now() + timeLimit_;
    // Not blocking, so that neither a named pipe without a reader nor a busy device can hold
    // the program beyond the time limit.
    constexpr int Flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    for (;;) {
        // Opened as it stands first: a link to a printer that is not there must not become a
        // plain file at the link's target (in /dev, say).
        fd_ = ::open(path_.c_str(), Flags);
        if (fd_ >= 0) return;
        int error = errno;
        if (error == ENOENT) {
            // Only a name that is not there at all becomes a new file; a link leading nowhere
            // is a device that is missing.
            struct stat name {};
            if (::lstat(path_.c_str(), &name) == 0) RaiseFault(DeviceFaultMessage, {modules::Printer, OpeningStep});
            // Exclusive, so a link put in its place meanwhile is never followed.
            fd_ = ::open(path_.c_str(), Flags | O_CREAT | O_EXCL, 0666);
            if (fd_ >= 0) return;
            error = errno;
            // EEXIST: made by someone else between the two looks; open that as it stands.
            if (error == EEXIST && Clock::now() < deadline) continue;
        }
        if (error == EINTR) continue;
        if (error != ENXIO) RefuseFor(error, OpeningStep);
        // ENXIO from a socket: no file operation will ever open it, so there is nothing to
        // wait for.
        if (struct stat device {}; ::stat(path_.c_str(), &device) == 0 && S_ISSOCK(device.st_mode))
            RaiseFault(DeviceFaultMessage, {modules::Printer, OpeningStep});
        // ENXIO: a named pipe nobody reads yet, or a device not switched on. Nothing to poll
        // but the user until the next attempt.
        if (Clock::now() >= deadline) RaiseFault(DeviceTimeoutMessage, {modules::Printer, OpeningStep});
        waitForDevice(0, deadline, OpeningStep);
    }
}

void FilePrinter::sendCharacter(char c) {
    if (fd_ < 0) RaiseFault(DeviceFaultMessage, {modules::Printer, CharacterStep});
    Clock::time_point deadline = Clock::now() + timeLimit_;
    bool pollSaidReady = false;
    for (;;) {
        const ssize_t written = ::write(fd_, &c, 1);
        if (written == 1) return;
        const int error = written < 0 ? errno : EAGAIN;
        if (error == EINTR) continue;
        if (error != EAGAIN && error != EWOULDBLOCK) RefuseFor(error, CharacterStep);
        if (Clock::now() >= deadline) RaiseFault(DeviceTimeoutMessage, {modules::Printer, CharacterStep});
        // Some printer drivers always call themselves ready; a short sleep keeps such a busy
        // device from spinning the processor until the time limit.
        if (pollSaidReady) std::this_thread::sleep_for(RetryInterval);
        pollSaidReady = waitForDevice(POLLOUT, deadline, CharacterStep);
    }
}

bool FilePrinter::waitForDevice(short events, Clock::time_point& deadline, std::uint16_t step) {
    const std::array<int, 2> watched = attention_ != nullptr ? attention_->watched() : std::array<int, 2>{-1, -1};
    // Without events the device is not polled at all, only the user, until the next retry.
    pollfd fds[3] = {{events != 0 ? fd_ : -1, events, 0}, {watched[0], POLLIN, 0}, {watched[1], POLLIN, 0}};
    const int timeout = events != 0 ? MillisecondsLeft(deadline)
                                    : std::min(MillisecondsLeft(deadline), static_cast<int>(RetryInterval.count()));
    const int ready = ::poll(fds, 3, timeout);
    if (ready < 0) {
        if (errno != EINTR) RefuseFor(errno, step);
        return false;
    }
    if (attention_ != nullptr && (fds[1].revents != 0 || fds[2].revents != 0)) {
        const Clock::time_point before = Clock::now();
        attention_->heed();
        deadline += Clock::now() - before;
    }
    return fds[0].revents != 0;
}

void FilePrinter::endReport() noexcept {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace zenovar
