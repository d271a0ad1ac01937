#pragma once
#include "chart_runs/program.hpp"

namespace zenovar {

// Sets the body names, shows the title screen and waits for a key. Runs once, first of all.
void StartUp(Program& program);

// The title screen, ending with the cursor at the start of row 24 and blinking colour 29.
void TitleScreen(Display& display);

}  // namespace zenovar
