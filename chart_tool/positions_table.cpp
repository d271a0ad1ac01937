#include "chart_tool/positions_table.hpp"

#include <cstdio>
#include <string>

#include "common/number_text.hpp"
#include "dialogue/data_report.hpp"

namespace zenovar {

namespace {

std::string DateText(const ObservingParameters& p) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(p.year), static_cast<int>(p.month),
                  static_cast<int>(p.day));
    return text;
}

}  // namespace

void WriteTable(std::ostream& out, const SkyState& sky, const BodyTable& bodies) {
    StreamLine line(out);
    line.write("day" + NumberText(sky.dayNumber) + "   UT" + NumberText(sky.universalTime) + "   LST" +
               NumberText(sky.localSiderealTime) + "   days since epoch" + NumberText(sky.daysSinceEpoch));
    line.lineEnd();
    line.lineEnd();
    line.write(BodyRowsHeading);
    line.lineEnd();
    for (int slot = FirstBodySlot; slot <= LastBodySlot; ++slot) {
        if (!IsReportedSlot(slot)) continue;
        PrintBodyRow(line, bodies.slots[slot]);
    }
}

void WriteFrameHeading(std::ostream& out, std::size_t k, const ObservingParameters& parameters) {
    if (k > 0) out << '\n';
    out << "frame " << k + 1 << ": " << DateText(parameters) << " hour " << BareNumberText(parameters.hour) << '\n';
}

void WriteFrameTable(std::ostream& out, std::size_t k, const HeadlessChart& chart) {
    WriteFrameHeading(out, k, chart.program.parameters);
    WriteTable(out, chart.program.sky, chart.program.bodies);
}

}  // namespace zenovar
