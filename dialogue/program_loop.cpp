#include "dialogue/program_loop.hpp"

#include <exception>

#include "chart_runs/chart_run.hpp"
#include "dialogue/main_menu.hpp"
#include "dialogue/parameter_entry.hpp"
#include "dialogue/start_up.hpp"
#include "common/fault.hpp"
#include "dialogue/locations.hpp"
#include "platform/leaving.hpp"

namespace zenovar {

// The internal error is reported at the menu's module, the one every run returns to.
static_assert(InternalErrorLocation.module == modules::MainMenu);

void RunProgram(Program& program) {
    StartUp(program);
    ParameterEntry(program, EntryStep::Header);
    // The test stands at the end because the full entry has already supplied the parameters for a
    // first chart.
    do {
        RunChart(program);
    } while (ShowMainMenu(program) == MenuRequest::NewChart);
}

int RunAndReport(Program& program) {
    TextScreen& screen = program.screen();
    try {
        RunProgram(program);
        return exit_status::Left;
    } catch (const BreakRequest&) {
        if (screen.column() > 0) screen.lineEnd();
        screen.writeLine("*Break*");
        return exit_status::Break;
    } catch (const EndOfInput&) {
        return exit_status::EndOfInput;
    } catch (const SignalRequest& request) {
        return exit_status::SignalBase + request.signal;
    } catch (const FatalFault& fault) {
        WriteStopReport(screen, fault.what(), fault.where());
        return exit_status::FatalFault;
    } catch (const std::exception&) {
        // Anything unforeseen still ends in the one report form, never in a torn terminal.
        WriteStopReport(screen, std::string(InternalErrorText), InternalErrorLocation);
        return exit_status::FatalFault;
    }
}

}  // namespace zenovar
