#pragma once
// A chart's positions as JSON: the sky values and every reported body, each number the
// shortest text that reads back to the same float, so that results compare exactly.
#include <cstddef>
#include <ostream>

#include "common/records.hpp"
#include "chart_runs/headless_chart.hpp"

namespace zenovar {

// One object on one line. Reads sky and bodies; writes out.
void WriteJson(std::ostream& out, const SkyState& sky, const BodyTable& bodies);

// Frame k of a night (counted from 0, written from 1) on one line: its date and hour, then
// its chart's object. Reads chart.program's parameters, sky and bodies; writes out.
void WriteFrameJson(std::ostream& out, std::size_t k, const HeadlessChart& chart);

}  // namespace zenovar
