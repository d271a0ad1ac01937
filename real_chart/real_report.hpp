#pragma once
// The data report of a real-sky chart, for any printer.
#include "common/records.hpp"
#include "platform/printer.hpp"
#include "real_chart/sky_choice.hpp"
#include "real_sky/real_records.hpp"

namespace zenovar {

// The body table's rows (names, right ascensions, declinations) of the real sky, as floats.
// Reads real; writes the slots of table other than the Earth's.
void FillRealBodyTable(const RealSky& real, BodyTable& table);

// The report as the program's, its title naming the sky: for Real the real sky's date line
// (its sidereal time, TT - UT) and rows; for Both the program's own date line and rows (from
// sky and bodies) and then the real sky's. Reads parameters (year, month, day, hour), sky,
// bodies and real; prints.
void PrintRealDataReport(Printer& printer, SkyChoice choice, const ObservingParameters& parameters,
                         const SkyState& sky, const BodyTable& bodies, const RealSky& real);

}  // namespace zenovar
