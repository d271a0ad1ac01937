#pragma once
#include <string>
#include <string_view>

#include "common/line_sink.hpp"
#include "chart_runs/program.hpp"

namespace zenovar {

// The heading above the rows of PrintBodyRow.
inline constexpr std::string_view BodyRowsHeading = "Object    Right Ascension   Declination";

// Prints the date, the hour and the last chart's sidereal time, then the right ascension and
// declination of the Sun, the Moon and the planets other than the Earth, as the last chart
// left them. Reads parameters (year, month, day, hour), sky (localSiderealTime) and bodies
// (name, rightAscension, declination of slots 10, 11, 1, 2, 4 to 9); writes nothing of
// them. The screen is left untouched; a printer fault ends the program.
void PrintDataReport(Program& program);

// One body's row of the report: its name, right ascension and declination in print zones,
// then the line's end. Reads body (name, rightAscension, declination).
void PrintBodyRow(LineSink& line, const BodyEntry& body);

// A line of the report: the text, then the line's end. Prints.
void PrintReportLine(Printer& printer, std::string_view text);

// count empty lines. Prints.
void PrintEmptyLines(Printer& printer, int count);

// The date line: the date, the hour and the given sidereal time. Reads parameters (year,
// month, day, hour).
std::string ReportDateLine(const ObservingParameters& parameters, float localSiderealTime);

// The heading, its rule and the rows: the Sun and the Moon, the inner planets, the outer ones,
// an empty line between the groups. Reads bodies (name, rightAscension, declination of slots
// 10, 11, 1, 2, 4 to 9); prints.
void PrintReportRows(Printer& printer, const BodyTable& bodies);

// The same report of these records on any printer.
void PrintDataReport(Printer& printer, const ObservingParameters& parameters, const SkyState& sky,
                     const BodyTable& bodies);

}  // namespace zenovar
