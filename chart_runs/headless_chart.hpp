#pragma once
// The program's own chart run for one set of observing values, on devices that nobody watches:
// the chart tool, the benchmarks and the tests draw a chart exactly as the program draws it.
#include <functional>

#include "chart_runs/chart_run.hpp"
#include "chart_runs/program.hpp"
#include "platform/quiet_devices.hpp"

namespace zenovar {

enum class ChartStrokes { Unrecorded, Recorded };

class HeadlessChart {
public:
    // Makes the program on the quiet devices, its body names set, and runs one chart of
    // `parameters` from the text mode, as the program runs every chart, its object lists read
    // through `plotList`. Throws FatalFault as the program's chart run does (an object list
    // that cannot be read), the chart drawn so far left on the display.
    explicit HeadlessChart(const ObservingParameters& parameters, const ObjectListStep& plotList = PlotListOnThreads);
    // The same, the screen keeping the chart's strokes beside its pixels when `strokes` says
    // so, for a picture drawn from them (GraphicsScreen::recordStrokes).
    HeadlessChart(const ObservingParameters& parameters, ChartStrokes strokes,
                  const ObjectListStep& plotList = PlotListOnThreads);
    // The same with a whole chart run of the caller's (a chart of another sky), called as the
    // program's own would be, from the text mode.
    HeadlessChart(const ObservingParameters& parameters, const std::function<void(Program&)>& runChart);
    HeadlessChart(const HeadlessChart&) = delete;
    HeadlessChart& operator=(const HeadlessChart&) = delete;

    // The chart once more, from the menu's text mode, as every chart after the first starts.
    void run(const ObjectListStep& plotList = PlotListOnThreads);

    Display display;
    ImmediateKeyboard keyboard;
    SilentBell quiet;
    MemoryPrinter printer;
    Program program{Platform{display, keyboard, quiet, quiet, printer}};
};

}  // namespace zenovar
