#include "chart_runs/headless_chart.hpp"

namespace zenovar {

HeadlessChart::HeadlessChart(const ObservingParameters& parameters, const ObjectListStep& plotList)
    : HeadlessChart(parameters, ChartStrokes::Unrecorded, plotList) {}

HeadlessChart::HeadlessChart(const ObservingParameters& parameters, ChartStrokes strokes,
                             const ObjectListStep& plotList) {
    SetBodyNames(program.bodies);
    program.parameters = parameters;
    display.graphics().recordStrokes(strokes == ChartStrokes::Recorded);
    run(plotList);
}

HeadlessChart::HeadlessChart(const ObservingParameters& parameters, const std::function<void(Program&)>& runChart) {
    SetBodyNames(program.bodies);
    program.parameters = parameters;
    display.selectTextMode();
    runChart(program);
}

void HeadlessChart::run(const ObjectListStep& plotList) {
    display.selectTextMode();
    RunChart(program, plotList);
}

}  // namespace zenovar
