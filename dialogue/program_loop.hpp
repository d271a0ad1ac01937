#pragma once
#include "chart_runs/program.hpp"
#include "platform/leaving.hpp"

namespace zenovar {

// The whole interactive run: the title, a full entry of the observing parameters, then a
// chart and the menu in turn until the user leaves through the menu.
void RunProgram(Program& program);

// RunProgram with every way out turned into its report on the screen and its exit status.
// The caller closes the devices afterwards.
int RunAndReport(Program& program);

}  // namespace zenovar
