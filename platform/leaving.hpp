#pragma once
// The ways a run ends early, and what each ending leaves behind: its exit status and, for the
// unforeseen, the one report. Each way is thrown where it is noticed and caught once at the
// top, where files are closed and the terminal restored.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/fault.hpp"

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

// How a run ended, as its exit status.
namespace exit_status {
inline constexpr int Left = 0;          // left through the program's own way out
inline constexpr int EndOfInput = 0;    // the keyboard's input ended: a clean, quiet end
inline constexpr int FatalFault = 1;    // a device or file fault, reported on the screen
inline constexpr int Usage = 2;         // the command line was refused before any work
inline constexpr int Break = 130;       // Ctrl-C, as a shell reports an interrupted program
inline constexpr int SignalBase = 128;  // plus the number of the terminating signal
}  // namespace exit_status

// Anything unforeseen that reaches the top (memory exhausted, a failure inside a report) is
// reported in the fault report's form at the outermost module every run returns to, the main
// menu's (0103), at a step no real step takes.
inline constexpr std::string_view InternalErrorText = "Internal Error";
inline constexpr CodeLocation InternalErrorLocation{0x0103, 0xFFFF};

// The internal error's whole report, as WriteStopReport lays it out, for a front end to make
// while memory can still be had and write when the unforeseen happens.
std::string InternalErrorReport();

}  // namespace zenovar
