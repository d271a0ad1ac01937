#include "real_chart/real_report.hpp"

#include <string>

#include "common/number_text.hpp"
#include "dialogue/data_report.hpp"

namespace zenovar {

namespace {

void PrintRealSection(Printer& printer, const ObservingParameters& parameters, const RealSky& real) {
    PrintReportLine(printer, ReportDateLine(parameters, static_cast<float>(real.localSiderealTime)) + "   TT-UT" +
                                 NumberText(static_cast<float>(real.instant.deltaTSeconds)) + " s");
    PrintEmptyLines(printer, 1);
    BodyTable table;
    FillRealBodyTable(real, table);
    PrintReportRows(printer, table);
}

}  // namespace

void FillRealBodyTable(const RealSky& real, BodyTable& table) {
    for (int slot = FirstBodySlot; slot <= LastBodySlot; ++slot) {
        const RealBody& body = real.bodies[static_cast<std::size_t>(slot - 1)];
        BodyEntry& entry = table.slots[static_cast<std::size_t>(slot)];
        entry.name = body.name;
        if (slot == EarthSlot) continue;
        entry.rightAscension = static_cast<float>(body.position.rightAscension);
        entry.declination = static_cast<float>(body.position.declination);
    }
}

void PrintRealDataReport(Printer& printer, SkyChoice choice, const ObservingParameters& parameters,
                         const SkyState& sky, const BodyTable& bodies, const RealSky& real) {
    const PrinterHold hold(printer);
    PrintEmptyLines(printer, 3);
    if (choice == SkyChoice::Both) {
        PrintReportLine(printer, "ZENOVAR  Solar System Data Dump  -  1980 sky, then the real sky");
        PrintEmptyLines(printer, 1);
        PrintReportLine(printer, ReportDateLine(parameters, sky.localSiderealTime));
        PrintEmptyLines(printer, 1);
        PrintReportRows(printer, bodies);
        PrintEmptyLines(printer, 2);
        PrintReportLine(printer, "Real sky");
        PrintEmptyLines(printer, 1);
    } else {
        PrintReportLine(printer, "ZENOVAR  Solar System Data Dump  -  real sky");
        PrintEmptyLines(printer, 1);
    }
    PrintRealSection(printer, parameters, real);
    PrintEmptyLines(printer, 3);
}

}  // namespace zenovar
