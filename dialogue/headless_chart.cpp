/*
 * Sets up one program and charts it in a fixed order: body names and parameters first, then text
 * mode, then the chart run, which works from those values.
 */
#include "dialogue/headless_chart.hpp"

#include "dialogue/program_loop.hpp"

namespace zenovar {

HeadlessChart::HeadlessChart(const ObservingParameters& parameters) {
    SetBodyNames(program.bodies);
    program.parameters = parameters;
    run();
}

HeadlessChart::HeadlessChart(const ObservingParameters& parameters, const std::function<void(Program&)>& runChart) {
    SetBodyNames(program.bodies);
    program.parameters = parameters;
    display.selectTextMode();
    runChart(program);
}

void HeadlessChart::run() {
    display.selectTextMode();
    RunChart(program);
}

}  // namespace zenovar
