#pragma once
// The ways a run ends early. Each is thrown where it is noticed and caught once at the top,
// where files are closed and the terminal restored.

namespace zenovar {

// The keyboard's input has ended for good (end of file on the terminal's input).
struct EndOfInput {};

// The user pressed the break combination (Ctrl-C).
struct BreakRequest {};

// A termination signal arrived (SIGINT, SIGTERM or SIGHUP); SIGPIPE stands for an output
// that can no longer be written.
struct SignalRequest {
    int signal = 0;
};

}  // namespace zenovar
