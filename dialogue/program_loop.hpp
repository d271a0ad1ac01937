#pragma once
#include "dialogue/program.hpp"

namespace zenovar {

// The whole interactive run: the title, then a full entry of the observing parameters.
void RunProgram(Program& program);

}  // namespace zenovar
