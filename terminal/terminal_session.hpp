#pragma once
// The terminal front end: the text screen model shown in a real terminal, the keyboard read
// from it, the bell and the real-time pause. It owns the terminal for the whole run and gives
// it back as it found it on every way out (see finish()).
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <signal.h>
#include <termios.h>

#include "platform/attention.hpp"
#include "platform/bell.hpp"
#include "terminal/chart_presenter.hpp"
#include "terminal/key_decoder.hpp"
#include "terminal/raw_mode.hpp"
#include "terminal/terminal_output.hpp"
#include "terminal/signal_pipe.hpp"
#include "platform/keyboard.hpp"
#include "terminal/terminal_renderer.hpp"
#include "platform/display.hpp"
#include "terminal/terminal_probe.hpp"

namespace zenovar {

// A terminal the program cannot work on at all (one that cannot place the cursor): said in
// words before anything is drawn, not reported as the program's own failure.
class UnsuitableTerminal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TerminalSession : public Keyboard, public Bell, public Pause, public Attention {
public:
    // How long a lone ESC waits for the rest of a sequence before it counts as a key; longer
    // while the terminal's answers to the start-up questions may still be on their way, since
    // a slow link spaces their bytes (see AnswerByteGap).
    static constexpr std::chrono::milliseconds EscapeTimeout{50};
    static constexpr std::chrono::milliseconds AnswerEscapeTimeout{400};
    // How long the final screen may wait for a terminal that takes no output before the
    // terminal is given back without it.
    static constexpr std::chrono::milliseconds LeavingWriteLimit{250};
    static constexpr std::chrono::milliseconds BellInterval = zenovar::BellInterval;
    // While keys are waiting, the screen is drawn no more often than this: a paste is taken
    // at the speed of its keys, not of drawing them.
    static constexpr std::chrono::milliseconds RedrawInterval{100};
    // How long the terminal has at start to begin answering what it can show.
    static constexpr std::chrono::milliseconds ProbeDeadline{100};
    // How often a program continued in the background looks whether it is in the foreground.
    static constexpr std::chrono::milliseconds BackgroundCheckInterval{100};

    // Puts an input terminal into raw mode (no echo, no line editing, Ctrl-C as a byte),
    // catches the signals of signal_pipe.hpp and clears the
    // terminal. Output that is not a terminal is taken to be 80 x 25. Only one session may
    // exist at a time, because signal dispositions belong to the whole process
    // (std::logic_error otherwise).
    // With an environment, the terminal is first asked what it can show of the chart (see
    // terminal_probe.hpp); without, the chart is shown in symbols.
    explicit TerminalSession(Display& display, int inputFd = 0, int outputFd = 1,
                             std::optional<TerminalEnvironment> environment = std::nullopt);
    ~TerminalSession() override;
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Draws what changed in the model since the last present; in a window smaller than
    // 80 x 25, the request for a larger one instead.
    void present();

    // Gives the terminal back, and may be called any number of times: final present, cursor
    // to the start of the row below the model's cursor (the last screen stays visible with
    // the shell prompt under it), colours reset, cursor shown, terminal mode and signal
    // dispositions as they were. The session takes no more keys afterwards. In the background
    // (continued by bg or by a kill) nothing is drawn: the terminal is the shell's.
    void finish() noexcept;

    // waitKey takes the keys already waiting without drawing between them (only every
    // RedrawInterval), so a paste is taken at once. A Ctrl-C among them is handed out first,
    // and the keys typed ahead of it are dropped: the break ends the run before they are acted
    // on. Both throw SignalRequest for a caught termination signal and EndOfInput once the
    // input has ended and every key before the end was taken; when the output can no longer
    // be written, SignalRequest{SIGPIPE}, or EndOfInput if the terminal hung up. While the
    // window is too small no key is handed out but a Ctrl-C, except that the end of the input
    // lets the keys before it through so the run can end. Continued in the background, the
    // program waits here, touching nothing of the terminal, until it is in the foreground
    // again or a termination signal ends it.
    std::optional<Key> poll() override;
    Key waitKey() override;  // sleeps in poll(2) on the input and the signal pipe

    // The bell sounds with the next present: once for any number of refused keys between two,
    // and not again within BellInterval.
    void ring() override;
    // Presents, then sleeps for the duration, still redrawing on SIGWINCH, stopping on Ctrl-Z
    // and throwing SignalRequest for a termination signal, and BreakRequest for a Ctrl-C typed
    // meanwhile or ahead. Other keys typed meanwhile wait for the next read.
    void wait(std::chrono::milliseconds duration) override;

    // For the devices' waits: the signal pipe and, while keys are taken, the input.
    std::array<int, 2> watched() const override;
    // Between a file's refills and while a device waits: a termination signal, a typed
    // Ctrl-C, a terminal that hung up or an output that is lost end the run as at a prompt;
    // a stop stops; keys typed meanwhile are kept for the next prompt. Draws only after a
    // stop or a resize, which want the whole screen anew.
    void heed() override;

    bool windowTooSmall() const { return tooSmall_; }
    // Keys are held while the window is too small, all but Ctrl-C, since a key would answer a
    // screen nobody can see. A user of the session whose keys answer nothing on the screen
    // (a play's) lets every key through, so that its way out works in any window.
    void passKeysInSmallWindow() { keysPassSmallWindow_ = true; }
    ChartProtocol chartProtocol() const { return protocol_; }
    // The colour of the chart and of the session's own lines (the request for a larger window)
    // from the next present on.
    void useInk(ChartInk ink) {
        ink_ = ink;
        clearPending_ = true;
        messageShown_ = false;
    }

private:
    void readWindowSize();
    void handleSignals();  // drains the signal pipe and acts; throws SignalRequest
    void drainSignalPipe();  // only takes what the pipe holds into pendingSignals_
    void readInput();
    void readWaitingInput();  // what the input holds now, without waiting for more
    // A Ctrl-C typed (ahead of the keys before it) or a terminal gone ends the run at once.
    void endOnBreakOrHangUp() const;
    bool takesKeys() const;  // whether the input is read now
    void flushStaleEscape();
    std::optional<Key> deliverable();
    int escapeTimeoutLeft() const;  // ms for poll(2); -1 when nothing waits for its rest
    void draw();
    void drawScreen();
    bool drawDue() const;  // a whole redraw waits, or the last present is RedrawInterval old
    void drawChart();
    void chooseChartPresenter(const TerminalEnvironment& environment);
    void writeOut(std::string_view bytes);
    // The output takes nothing for now: waits until it does, acting on what ends the run.
    void waitForOutput();
    // The last screen and the leaving bytes, with LeavingWriteLimit for a terminal that reads
    // none of them.
    void leaveScreen() noexcept;
    void restore() noexcept;
    // Whether the process may use its terminal: not while its shell has it in the background.
    bool inForeground() const;
    // Once a write has failed: EndOfInput for a terminal that hung up, otherwise
    // SignalRequest{SIGPIPE} (the output's reader gone, a full or closed output).
    void endIfOutputLost() const;
    // SIGTSTP: the terminal given back as finish() leaves it, then the process stopped;
    // returns once continued, with the terminal taken again.
    void suspend();
    // SIGCONT: raw mode again and the whole screen drawn anew at the next present.
    void resume();
    std::string leavingBytes() const;  // cursor below the screen, colours reset, cursor shown

    Display& display_;
    TextScreen& screen_;
    int inputFd_;
    int outputFd_;
    std::optional<SignalPipe> signals_;  // from start until the terminal is given back
    int signalFd() const { return signals_ ? signals_->readFd() : -1; }
    std::optional<RawMode> mode_;  // from start until the terminal is given back
    bool rawMode() const { return mode_ && mode_->active(); }
    bool background_ = false;  // continued in the background: the terminal is left alone
    bool finished_ = false;
    bool outputBroken_ = false;
    int outputError_ = 0;
    // Where the output is written, never blocking where it can wait for ever (see
    // terminal_output.hpp). A write that must wait polls with the signal pipe and the input,
    // so a termination signal or a typed Ctrl-C ends the run however long the reader reads
    // nothing.
    std::optional<TerminalOutput> output_;
    int writeFd_ = -1;  // what output_ writes, to poll
    bool outputStuck_ = false;  // the leaving bytes were given up: the terminal reads nothing
    bool leaving_ = false;  // the terminal is being given back: writes wait until leaveBy_ at most
    std::chrono::steady_clock::time_point leaveBy_{};
    std::string pendingSignals_;  // taken from the pipe, not yet acted on
    bool bellPending_ = false;
    std::chrono::steady_clock::time_point lastBell_{};
    std::chrono::steady_clock::time_point lastPresent_{};

    int columns_ = ScreenColumns;
    int rows_ = ScreenRows;
    bool tooSmall_ = false;
    bool keysPassSmallWindow_ = false;
    bool messageShown_ = false;
    bool clearPending_ = true;
    TerminalPicture picture_;

    TerminalAnswers answers_;
    int cellWidth_ = 0;  // pixels; 0 unknown
    int cellHeight_ = 0;
    std::unique_ptr<ChartPresenter> presenter_ = MakeChartPresenter(ChartProtocol::Symbols);
    ChartProtocol protocol_ = ChartProtocol::Symbols;
    bool asciiOnly_ = false;  // the symbol chart in ASCII alone (see TerminalEnvironment)
    ChartInk ink_ = ChartInk::White;
    bool chartShown_ = false;
    std::uint64_t chartRevision_ = 0;

    KeyDecoder decoder_;
    std::chrono::steady_clock::time_point pendingSince_{};
    bool inputEnded_ = false;
    bool inputHungUp_ = false;  // ended by the terminal going, not by an end of file
    bool answersAsked_ = false;
    TerminalAnswerScanner lateAnswers_;  // until the device attributes come
};

}  // namespace zenovar
