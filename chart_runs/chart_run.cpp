#include "chart_runs/chart_run.hpp"

#include "chart/object_marks.hpp"
#include "chart/plot_sky_run.hpp"
#include "chart_runs/chart_placing_copies.hpp"
#include "objects/threaded_reading.hpp"
#include "platform/threads_setting.hpp"

namespace zenovar {

void PlotListOnThreads(Program& program, const std::string& fileName, ObjectListMode mode, const PlaceOperation& place) {
    ChartPlacingCopies copies(program.parameters, program.sky);
    ReadingThreads threading;
    threading.threads = ThreadsOfMachine();
    PlotObjectListOnThreads(program.files, fileName, mode, program.current, place, program.platform.display, copies,
                            threading);
}

void RunChart(Program& program, const ObjectListStep& plotList) {
    const SkyChart chart{program.platform.display, program.platform.keyboard, program.parameters, program.bodies,
                         program.sky, program.current, program.glyphQueue};
    const PlaceOperation place =
        ChartPlacing(program.parameters, program.sky, program.glyphQueue, program.platform.display);
    PlotSkyRun(chart, {[&] { plotList(program, std::string(Files::CatalogueName), ObjectListMode::Catalogue, place); },
                       [&](const std::string& fileName) { plotList(program, fileName, ObjectListMode::User, place); }});
}

}  // namespace zenovar
