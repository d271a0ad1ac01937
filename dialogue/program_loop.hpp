#pragma once
#include "chart_runs/program.hpp"

namespace zenovar {

// How a run ended, as its exit status.
namespace exit_status {
inline constexpr int Left = 0;          // left through the program's own way out
inline constexpr int EndOfInput = 0;    // the keyboard's input ended: a clean, quiet end
inline constexpr int FatalFault = 1;    // a device or file fault, reported on the screen
inline constexpr int Break = 130;       // Ctrl-C, as a shell reports an interrupted program
inline constexpr int SignalBase = 128;  // plus the number of the terminating signal
}  // namespace exit_status

// The whole interactive run: the title, a full entry of the observing parameters, then a
// chart and the menu in turn until the user leaves through the menu.
void RunProgram(Program& program);

// RunProgram with every way out turned into its report on the screen and its exit status.
// The caller closes the devices afterwards.
int RunAndReport(Program& program);

}  // namespace zenovar
