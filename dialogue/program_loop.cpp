#include "dialogue/program_loop.hpp"

#include "dialogue/parameter_entry.hpp"
#include "dialogue/start_up.hpp"

namespace zenovar {

void RunProgram(Program& program) {
    StartUp(program);
    ParameterEntry(program, EntryStep::Header);
}

}  // namespace zenovar
