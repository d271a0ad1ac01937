#include "terminal/terminal_session.hpp"

#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "common/fault.hpp"
#include "terminal/locations.hpp"
#include "platform/leaving.hpp"
#include "platform/printer.hpp"

namespace zenovar {
namespace {

// A paste of a megabyte is taken in a few hundred reads.
constexpr std::size_t InputChunk = 4096;
// More signals than this waiting at once are repeats.
constexpr std::size_t MaxPendingSignals = 64;
// While the window is too small keys are kept, not handed out; this many is more than anyone
// types, and stops a flood of piped input from growing the queue without end.
constexpr std::size_t MaxHeldKeys = 4096;

}  // namespace

TerminalSession::TerminalSession(Display& display, int inputFd, int outputFd,
                                 std::optional<TerminalEnvironment> environment)
    : display_(display), screen_(display.text()), inputFd_(inputFd), outputFd_(outputFd) {
    // Handlers first, so no signal can end the run between raw mode and its undoing.
    signals_.emplace();
    try {
        // Every screen places the cursor; a terminal that cannot would show them as garbage.
        if (environment && environment->dumb && ::isatty(outputFd_))
            throw UnsuitableTerminal("this terminal (TERM=dumb) cannot place the cursor; ZENOVAR needs one that can");

        mode_.emplace(inputFd_);
        output_.emplace(outputFd_);
        writeFd_ = output_->fd();
        readWindowSize();
        if (environment) chooseChartPresenter(*environment);
    } catch (...) {
        restore();
        throw;
    }
}

void TerminalSession::chooseChartPresenter(const TerminalEnvironment& environment) {
    // Asked before the title takes any key; answers reach the key decoder with the keys
    // typed meanwhile, and it drops them, as it drops any answer that comes too late.
    if (rawMode() && ::isatty(outputFd_) && environment.askable && !environment.multiplexer) {
        const ProbeResult probe = ProbeTerminal(inputFd_, outputFd_, ProbeDeadline);
        answers_ = probe.answers;
        answersAsked_ = true;
        lateAnswers_.feed(probe.received);
        decoder_.feed(probe.received);
        if (decoder_.pending()) pendingSince_ = std::chrono::steady_clock::now();
        readWindowSize();
    }
    asciiOnly_ = environment.asciiOnly;
    protocol_ = ChooseChartProtocol(answers_, environment, cellWidth_ > 0 && cellHeight_ > 0);
    presenter_ = MakeChartPresenter(protocol_);
}

TerminalSession::~TerminalSession() { finish(); }

void TerminalSession::readWindowSize() {
    columns_ = ScreenColumns;
    rows_ = ScreenRows;
    winsize size{};
    // A terminal that reports no size at all (0 x 0) is given the benefit of the doubt.
    if (::isatty(outputFd_) && ::ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        columns_ = size.ws_col;
        rows_ = size.ws_row;
    }
    tooSmall_ = columns_ < ScreenColumns || rows_ < ScreenRows;
    // The cell size: from the window size where the terminal fills in its pixels (it follows
    // a change of font), else as the terminal answered at start.
    cellWidth_ = answers_.cellWidth;
    cellHeight_ = answers_.cellHeight;
    if (size.ws_xpixel > 0 && size.ws_ypixel > 0 && size.ws_col > 0 && size.ws_row > 0) {
        cellWidth_ = size.ws_xpixel / size.ws_col;
        cellHeight_ = size.ws_ypixel / size.ws_row;
    } else if (cellWidth_ == 0 && answers_.areaWidth > 0 && answers_.areaHeight > 0) {
        cellWidth_ = answers_.areaWidth / columns_;
        cellHeight_ = answers_.areaHeight / rows_;
    }
}

void TerminalSession::writeOut(std::string_view bytes) {
    while (!bytes.empty() && !outputBroken_) {
        const ssize_t n = output_ ? output_->writeSome(bytes) : ::write(writeFd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            waitForOutput();
        } else {
            // Nothing more can be shown; the next read or pause ends the run (see
            // endIfOutputLost).
            outputBroken_ = true;
            outputError_ = n < 0 ? errno : EIO;
        }
    }
}

void TerminalSession::waitForOutput() {
    if (leaving_) {
        // Giving the terminal back (at a stop or at the end), the output has until leaveBy_;
        // then the terminal is given back without the rest.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(leaveBy_ - std::chrono::steady_clock::now());
        pollfd out{writeFd_, POLLOUT, 0};
        if (left.count() <= 0 || ::poll(&out, 1, static_cast<int>(left.count())) == 0) {
            outputStuck_ = true;
            outputBroken_ = true;
            outputError_ = EAGAIN;
        }
        return;
    }
    // Otherwise the wait lasts until the output takes more, or the user or the system ends the
    // run: a termination signal, a typed Ctrl-C (ahead of the keys before it) or a terminal
    // gone are acted on here; any other signal, and the keys, wait their turn.
    const bool readKeys = takesKeys();
    pollfd fds[3] = {{writeFd_, POLLOUT, 0}, {signalFd(), POLLIN, 0}, {inputFd_, POLLIN, 0}};
    if (::poll(fds, readKeys ? 3 : 2, -1) < 0) return;  // interrupted: the write is tried again
    if (fds[1].revents != 0) {
        drainSignalPipe();
        for (std::size_t i = 0; i < pendingSignals_.size(); ++i) {
            const int signal = static_cast<unsigned char>(pendingSignals_[i]);
            if (IsTerminatingSignal(signal)) {
                pendingSignals_.erase(i, 1);
                throw SignalRequest{signal};
            }
        }
    }
    if (readKeys && fds[2].revents != 0) {
        readInput();
        endOnBreakOrHangUp();
    }
}

void TerminalSession::draw() {
    if (outputBroken_) return;
    drawScreen();
    // After the screen it sounds for; a bell close after the last is the same bell.
    if (bellPending_ && !outputBroken_) {
        bellPending_ = false;
        const auto now = std::chrono::steady_clock::now();
        if (now - lastBell_ >= BellInterval) {
            lastBell_ = now;
            writeOut("\a");
        }
    }
}

void TerminalSession::drawScreen() {
    if (tooSmall_) {
        if (!messageShown_) {
            if (chartShown_) writeOut(presenter_->remove());
            chartShown_ = false;
            writeOut(RenderWindowTooSmall(columns_, rows_, ink_));
            messageShown_ = true;
            clearPending_ = true;
        }
        return;
    }
    if (display_.mode() == ScreenMode::Graphics) {
        drawChart();
        return;
    }
    std::string bytes;
    if (chartShown_) {
        // No stale pixels under the menu: the picture goes and the text is drawn anew.
        bytes = presenter_->remove();
        chartShown_ = false;
        clearPending_ = true;
    }
    if (clearPending_) {
        bytes += ClearTerminal;
        picture_.forget();
        clearPending_ = false;
    }
    bytes += RenderChanges(picture_, screen_);
    writeOut(bytes);
}

void TerminalSession::drawChart() {
    // The chart is drawn whenever the program waits for a key, so it shows once complete:
    // again only when it changed, after a resize, or when the terminal was given back.
    const GraphicsScreen& chart = display_.graphics();
    if (chartShown_ && !clearPending_ && chart.revision() == chartRevision_) return;
    const ChartWindow window{columns_, rows_, cellWidth_, cellHeight_, answers_.sixelMaxWidth, answers_.sixelMaxHeight,
                             asciiOnly_, ink_};
    const std::string bytes = presenter_->show(chart, window);
    chartShown_ = true;
    chartRevision_ = chart.revision();
    clearPending_ = false;
    picture_.forget();
    writeOut(bytes);
}

void TerminalSession::present() {
    if (finished_ || background_) return;
    draw();
    lastPresent_ = std::chrono::steady_clock::now();
    // A screen that looks the same at every present writes nothing, so a lost output would
    // never be found by a failed write: ask the output itself.
    pollfd out{writeFd_, POLLOUT, 0};
    if (!outputBroken_ && ::poll(&out, 1, 0) > 0 && (out.revents & (POLLERR | POLLHUP)) != 0) {
        outputBroken_ = true;
        // A terminal that hung up, as a failed write would tell it; a pipe's reader gone.
        outputError_ = (out.revents & POLLHUP) != 0 ? EIO : EPIPE;
    }
}

bool TerminalSession::drawDue() const {
    return clearPending_ || std::chrono::steady_clock::now() - lastPresent_ >= RedrawInterval;
}

void TerminalSession::endIfOutputLost() const {
    if (!outputBroken_) return;
    // A terminal that hung up takes no keys either: its input has ended.
    if (outputError_ == EIO) throw EndOfInput{};
    // Its reader gone, or the device refusing: nothing the user does can be seen any more,
    // so the run ends as a broken pipe ends a program that does not catch it.
    throw SignalRequest{SIGPIPE};
}

void TerminalSession::drainSignalPipe() {
    if (signals_) signals_->drainInto(pendingSignals_, MaxPendingSignals);
}

void TerminalSession::handleSignals() {
    for (;;) {
        drainSignalPipe();
        int terminating = 0;
        // One at a time from the front: a stop's redraw may take more from the pipe meanwhile.
        while (!pendingSignals_.empty()) {
            const int signal = static_cast<unsigned char>(pendingSignals_.front());
            pendingSignals_.erase(0, 1);
            if (signal == SIGWINCH) {
                readWindowSize();
                messageShown_ = false;
                clearPending_ = true;
            } else if (signal == SIGTSTP) {
                suspend();
            } else if (signal == SIGCONT) {
                resume();
            } else if (IsTerminatingSignal(signal) && terminating == 0) {
                terminating = signal;
            }
        }
        if (terminating != 0) throw SignalRequest{terminating};
        if (!background_) return;
        // In the background nothing is drawn or read until the shell brings the program to
        // the foreground (fg continues it; the foreground is looked at now and then as well,
        // for a shell that only hands the terminal over).
        pollfd signals{signalFd(), POLLIN, 0};
        ::poll(&signals, 1, static_cast<int>(BackgroundCheckInterval.count()));
        if (inForeground()) resume();
    }
}

bool TerminalSession::inForeground() const {
    return InForegroundOf(rawMode() ? inputFd_ : (::isatty(outputFd_) ? outputFd_ : -1));
}

void TerminalSession::readInput() {
    char bytes[InputChunk];
    const ssize_t n = ::read(inputFd_, bytes, sizeof bytes);
    if (n > 0) {
        std::string_view got(bytes, static_cast<std::size_t>(n));
        if (answersAsked_ && !lateAnswers_.complete()) lateAnswers_.feed(got);
        // The suspend key stops as SIGTSTP does, after the keys typed before it; those after
        // it wait for the program's return.
        const int suspendByte = mode_ ? mode_->suspendByte() : -1;
        for (std::size_t at = suspendByte >= 0 ? got.find(static_cast<char>(suspendByte)) : std::string_view::npos;
             at != std::string_view::npos; at = got.find(static_cast<char>(suspendByte))) {
            decoder_.feed(got.substr(0, at));
            got.remove_prefix(at + 1);
            if (signals_ && !signals_->stopsIgnored() && pendingSignals_.size() < MaxPendingSignals) pendingSignals_ += static_cast<char>(SIGTSTP);
        }
        decoder_.feed(got);
        if (decoder_.pending()) pendingSince_ = std::chrono::steady_clock::now();
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        // End of file, or a terminal that hung up (EIO): no key can ever come again.
        inputHungUp_ = n < 0;
        inputEnded_ = true;
        decoder_.flush();
    }
}

void TerminalSession::readWaitingInput() {
    pollfd input{inputFd_, POLLIN, 0};
    if (::poll(&input, 1, 0) > 0) readInput();
}

void TerminalSession::endOnBreakOrHangUp() const {
    if (decoder_.containsBreak()) throw BreakRequest{};
    if (inputHungUp_) throw EndOfInput{};
}

int TerminalSession::escapeTimeoutLeft() const {
    if (!decoder_.pending()) return -1;
    const auto timeout = answersAsked_ && !lateAnswers_.complete() ? AnswerEscapeTimeout : EscapeTimeout;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(pendingSince_ + timeout -
                                                                   std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

void TerminalSession::flushStaleEscape() {
    if (decoder_.pending() && escapeTimeoutLeft() == 0) decoder_.flush();
}

std::optional<Key> TerminalSession::deliverable() {
    // A break ends the run before the keys typed ahead of it are acted on, also while the
    // window is too small for any other key.
    if (auto stop = decoder_.takeBreak()) return stop;
    if (tooSmall_ && !inputEnded_ && !keysPassSmallWindow_) return std::nullopt;
    if (auto key = decoder_.take()) return key;
    if (inputEnded_) throw EndOfInput{};
    return std::nullopt;
}

std::optional<Key> TerminalSession::poll() {
    if (finished_) throw EndOfInput{};
    handleSignals();
    present();
    endIfOutputLost();
    if (!inputEnded_) readWaitingInput();
    flushStaleEscape();
    return deliverable();
}

bool TerminalSession::takesKeys() const {
    return !inputEnded_ && !finished_ && decoder_.queued() < MaxHeldKeys;
}

std::array<int, 2> TerminalSession::watched() const {
    if (finished_) return {-1, -1};
    return {signalFd(), takesKeys() ? inputFd_ : -1};
}

void TerminalSession::heed() {
    if (finished_) return;
    if (takesKeys()) readWaitingInput();
    // After the input, so that a typed Ctrl-Z stops at once.
    handleSignals();
    // Back from a stop or resized, the user sees the screen again while the wait goes on.
    if (clearPending_) present();
    endIfOutputLost();
    // Ctrl-C acts at once, ahead of the keys typed before it; so does a terminal gone. A
    // plain end of the input (keys piped in) waits for the next prompt, which takes the keys
    // before it first.
    endOnBreakOrHangUp();
}

Key TerminalSession::waitKey() {
    if (finished_) throw EndOfInput{};
    for (;;) {
        // A key already waiting is taken before the screen is drawn again: keys typed ahead
        // (a paste) are drawn every RedrawInterval, not after each, and a Ctrl-C among them
        // acts before the keys ahead of it are drawn. Signals are looked at as often (a
        // read of the signal pipe per key would be most of a paste's time). Otherwise the
        // screen is drawn before the wait, so a key never comes before what it answers is
        // shown.
        if (!drawDue() && pendingSignals_.empty()) {
            endIfOutputLost();
            if (auto key = deliverable()) return *key;
        }
        // Keys already in the terminal's queue count as waiting too, and are read at least
        // with every redraw, so that a Ctrl-C behind keys not yet taken goes ahead of them.
        if (takesKeys()) readWaitingInput();
        handleSignals();
        endIfOutputLost();
        present();
        endIfOutputLost();
        if (auto key = deliverable()) return *key;
        pollfd fds[2] = {{signalFd(), POLLIN, 0}, {inputFd_, POLLIN, 0}};
        const bool readKeys = !inputEnded_ && !(tooSmall_ && decoder_.queued() >= MaxHeldKeys);
        const int ready = ::poll(fds, readKeys ? 2 : 1, escapeTimeoutLeft());
        if (ready < 0) {
            if (errno == EINTR) continue;
            RaiseFault(DeviceFaultMessage, {modules::Terminal, terminal_steps::KeyWait});
        }
        if (fds[0].revents != 0) handleSignals();
        if (readKeys && fds[1].revents != 0) readInput();
        flushStaleEscape();
    }
}

void TerminalSession::ring() {
    if (finished_) return;
    bellPending_ = true;
    // Alone, it sounds at once; among keys still waiting, with the screen they change.
    if (!decoder_.hasKey()) present();
    endIfOutputLost();
}

void TerminalSession::wait(std::chrono::milliseconds duration) {
    if (finished_) return;
    // A break typed ahead ends the run before the pause, as before the keys ahead of it.
    if (decoder_.containsBreak()) throw BreakRequest{};
    present();
    endIfOutputLost();
    const auto deadline = std::chrono::steady_clock::now() + duration;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        const bool readKeys = takesKeys();
        pollfd fds[2] = {{signalFd(), POLLIN, 0}, {inputFd_, POLLIN, 0}};
        const int ready = ::poll(fds, readKeys ? 2 : 1, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) RaiseFault(DeviceFaultMessage, {modules::Terminal, terminal_steps::Pause});
        if (ready <= 0) continue;
        // The keys first, so that a typed Ctrl-Z stops at once.
        if (readKeys && fds[1].revents != 0) readInput();
        endOnBreakOrHangUp();
        if (fds[0].revents != 0 || !pendingSignals_.empty()) {
            handleSignals();
            present();
            endIfOutputLost();
        }
    }
}

void TerminalSession::suspend() {
    if (finished_) return;
    // What the shell finds while we are stopped: its own mode, our last screen with the cursor
    // below it, shown, and no colour of ours. In the background the terminal is not ours to
    // draw on or set.
    if (inForeground()) {
        leaveScreen();
        if (mode_) mode_->giveBack(outputStuck_);
    }
    // The stop itself is the default action, for the whole process group as the shell's job
    // (a shell wrapping us stops with us). It returns once we are continued.
    if (signals_) signals_->stopProcessGroup();
    resume();
}

void TerminalSession::resume() {
    if (finished_) return;
    // Continued in the background (bg, or a kill that continues a stopped job), the program
    // takes the terminal again only once it is in the foreground: setting the mode from the
    // background would stop it again.
    background_ = !inForeground();
    if (background_) return;
    // The shell set its own mode meanwhile, and others may have written over our screen.
    if (mode_) mode_->takeAgain();
    readWindowSize();
    messageShown_ = false;
    clearPending_ = true;
}

std::string TerminalSession::leavingBytes() const {
    std::string out;
    if (chartShown_) {
        // The chart stays above the prompt, and what the text screen got meanwhile (a fault
        // report) is written below it, where the terminal scrolls as text always does.
        out += CursorTo(presenter_->lastRow(), 1);
        out += ResetAttributes;
        out += "\r\n";
        out += RenderRowsAsLines(screen_);
        out += ShowCursor;
        return out;
    }
    if (!tooSmall_) out += CursorTo(screen_.cursorRow(), 1);
    // The line end comes after the reset, so a terminal that scrolls fills the new row
    // with its own background, not ours.
    out += ResetAttributes;
    out += "\r\n";
    out += ShowCursor;
    return out;
}

void TerminalSession::leaveScreen() noexcept {
    leaving_ = true;
    leaveBy_ = std::chrono::steady_clock::now() + LeavingWriteLimit;
    try {
        draw();
        writeOut(leavingBytes());
    } catch (...) {
        // Giving the terminal back matters more than its last picture.
    }
    leaving_ = false;
}

void TerminalSession::finish() noexcept {
    if (finished_) return;
    finished_ = true;
    // A program ended in the background leaves the shell's screen alone.
    if (inForeground()) leaveScreen();
    restore();
}

void TerminalSession::restore() noexcept {
    if (mode_) {
        // Waiting for the output to drain would wait for ever on a terminal that reads none.
        mode_->release(outputStuck_);
        mode_.reset();
    }
    output_.reset();
    writeFd_ = outputFd_;
    signals_.reset();
}

}  // namespace zenovar
