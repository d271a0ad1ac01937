#include "dialogue/program_loop.hpp"

#include <exception>

#include "chart/object_marks.hpp"
#include "chart/plot_sky_run.hpp"
#include "dialogue/chart_placing_copies.hpp"
#include "dialogue/main_menu.hpp"
#include "dialogue/parameter_entry.hpp"
#include "dialogue/start_up.hpp"
#include "objects/object_list.hpp"
#include "common/fault.hpp"
#include "dialogue/locations.hpp"
#include "platform/leaving.hpp"

namespace zenovar {

// The internal error is reported at the menu's module, the one every run returns to.
static_assert(InternalErrorLocation.module == modules::MainMenu);

void RunChart(Program& program) {
    const SkyChart chart{program.platform.display, program.platform.keyboard, program.parameters, program.bodies,
                         program.sky, program.current, program.glyphQueue};
    const PlaceOperation place =
        ChartPlacing(program.parameters, program.sky, program.glyphQueue, program.platform.display);
    // Large lists are read by every core, each thread placing with a copy of the chart's placing.
    ChartPlacingCopies copies(program.parameters, program.sky);
    const ReadingThreads threading = ReadingThreadsOfMachine();
    const auto plot = [&program, &place, &copies, &threading](const std::string& fileName, ObjectListMode mode) {
        PlotObjectListOnThreads(program.files, fileName, mode, program.current, place, program.platform.display,
                                copies, threading);
    };
    PlotSkyRun(chart, {[&plot] { plot(std::string(Files::CatalogueName), ObjectListMode::Catalogue); },
                       [&plot](const std::string& fileName) { plot(fileName, ObjectListMode::User); }});
}

void RunProgram(Program& program) {
    StartUp(program);
    ParameterEntry(program, EntryStep::Header);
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
