#pragma once
// What the page's own calls (night, real places, picture, real-sky form) share: a text handed
// to the page's scripts, and whether the program's chart stands for them to work from.
#include <string>

#include "chart_runs/program.hpp"

namespace zenovar {

// A malloc'd copy of `text` the page reads and then frees (Module._free), so the text outlives
// the call; null when there is no memory. Reads text.
char* HandedToPage(const std::string& text);

// True while the program's chart stands on its display, which is when it waits at DONE.
// Reads program->platform.display's mode; false for a null program.
bool ChartStands(const Program* program);

}  // namespace zenovar
