#include "real_chart/real_report.hpp"

#include <string>
#include <string_view>

#include "common/number_text.hpp"
#include "dialogue/data_report.hpp"

namespace zenovar {

namespace {

void PrintLine(Printer& printer, std::string_view text) {
    WriteItem(printer, text);
    printer.lineEnd();
}

void PrintEmptyLines(Printer& printer, int count) {
    for (int i = 0; i < count; ++i) printer.lineEnd();
}

std::string DateLine(const ObservingParameters& parameters, float localSiderealTime) {
    return NumberText(parameters.year) + NumberText(parameters.month) + NumberText(parameters.day) + "   UT " +
           NumberText(parameters.hour) + "   LST" + NumberText(localSiderealTime);
}

void PrintRows(Printer& printer, const BodyTable& bodies) {
    PrintLine(printer, BodyRowsHeading);
    PrintLine(printer, std::string(40, '='));
    PrintBodyRow(printer, bodies.slots[SunSlot]);
    PrintBodyRow(printer, bodies.slots[MoonSlot]);
    PrintEmptyLines(printer, 1);
    for (int slot = FirstInnerPlanetSlot; slot <= LastInnerPlanetSlot; ++slot) PrintBodyRow(printer, bodies.slots[slot]);
    PrintEmptyLines(printer, 1);
    for (int slot = FirstOuterPlanetSlot; slot <= LastOuterPlanetSlot; ++slot) PrintBodyRow(printer, bodies.slots[slot]);
}

void PrintRealSection(Printer& printer, const ObservingParameters& parameters, const RealSky& real) {
    PrintLine(printer, DateLine(parameters, static_cast<float>(real.localSiderealTime)) + "   TT-UT" +
                           NumberText(static_cast<float>(real.instant.deltaTSeconds)) + " s");
    PrintEmptyLines(printer, 1);
    BodyTable table;
    FillRealBodyTable(real, table);
    PrintRows(printer, table);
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
        PrintLine(printer, "ZENOVAR  Solar System Data Dump  -  1980 sky, then the real sky");
        PrintEmptyLines(printer, 1);
        PrintLine(printer, DateLine(parameters, sky.localSiderealTime));
        PrintEmptyLines(printer, 1);
        PrintRows(printer, bodies);
        PrintEmptyLines(printer, 2);
        PrintLine(printer, "Real sky");
        PrintEmptyLines(printer, 1);
    } else {
        PrintLine(printer, "ZENOVAR  Solar System Data Dump  -  real sky");
        PrintEmptyLines(printer, 1);
    }
    PrintRealSection(printer, parameters, real);
    PrintEmptyLines(printer, 3);
}

}  // namespace zenovar
