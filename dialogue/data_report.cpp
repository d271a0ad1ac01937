#include "dialogue/data_report.hpp"

#include <string>

#include "common/number_text.hpp"

namespace zenovar {

namespace {

void PrintBodyRows(Printer& printer, const BodyTable& bodies, int first, int last) {
    // Both ends are included: equal bounds print one row, and a first slot above the last prints
    // none.
    for (int slot = first; slot <= last; ++slot) PrintBodyRow(printer, bodies.slots[static_cast<std::size_t>(slot)]);
}

}  // namespace

void PrintReportLine(Printer& printer, std::string_view text) {
    WriteItem(printer, text);
    printer.lineEnd();
}

void PrintEmptyLines(Printer& printer, int count) {
    for (int i = 0; i < count; ++i) printer.lineEnd();
}

std::string ReportDateLine(const ObservingParameters& parameters, float localSiderealTime) {
    return NumberText(parameters.year) + NumberText(parameters.month) + NumberText(parameters.day) + "   UT " +
           NumberText(parameters.hour) + "   LST" + NumberText(localSiderealTime);
}

void PrintReportRows(Printer& printer, const BodyTable& bodies) {
    PrintReportLine(printer, BodyRowsHeading);
    PrintReportLine(printer, std::string(40, '='));
    PrintBodyRow(printer, bodies.slots[SunSlot]);
    PrintBodyRow(printer, bodies.slots[MoonSlot]);
    PrintEmptyLines(printer, 1);
    PrintBodyRows(printer, bodies, FirstInnerPlanetSlot, LastInnerPlanetSlot);
    PrintEmptyLines(printer, 1);
    PrintBodyRows(printer, bodies, FirstOuterPlanetSlot, LastOuterPlanetSlot);
}

void PrintBodyRow(LineSink& line, const BodyEntry& body) {
    WriteItem(line, body.name);
    NextZone(line);
    WriteNumberItem(line, body.rightAscension);
    NextZone(line);
    WriteNumberItem(line, body.declination);
    line.lineEnd();
}

void PrintDataReport(Program& program) {
    PrintDataReport(program.platform.printer, program.parameters, program.sky, program.bodies);
}

void PrintDataReport(Printer& printer, const ObservingParameters& parameters, const SkyState& sky,
                     const BodyTable& bodies) {
    const PrinterHold hold(printer);

    PrintEmptyLines(printer, 3);
    PrintReportLine(printer, "ZENOVAR  Solar System Data Dump");
    PrintEmptyLines(printer, 1);
    PrintReportLine(printer, ReportDateLine(parameters, sky.localSiderealTime));
    PrintEmptyLines(printer, 1);
    PrintReportRows(printer, bodies);
    PrintEmptyLines(printer, 3);
}

}  // namespace zenovar
