#include "dialogue/headless_chart.hpp"

#include "dialogue/program_loop.hpp"

namespace zenovar {

HeadlessChart::HeadlessChart(const ObservingParameters& parameters) {
    SetBodyNames(program.bodies);
    program.parameters = parameters;
    run();
}

void HeadlessChart::run() {
    display.selectTextMode();
    RunChart(program);
}

}  // namespace zenovar
