#pragma once
// One chart of the real sky, or of the program's own sky with the real places beside it, on
// the program's devices: frame, scale, text lines, bodies, object lists, "DONE", the key.
#include "chart_runs/chart_run.hpp"
#include "chart_runs/program.hpp"
#include "real_chart/sky_choice.hpp"
#include "real_sky/real_records.hpp"

namespace zenovar {

// The body slots in the order a chart places them: the Sun, the Moon, the inner planets, the
// outer planets (the program's order; the Earth's slot is never placed).
inline constexpr int ChartBodyOrder[] = {SunSlot, MoonSlot, 1, 2, 4, 5, 6, 7, 8, 9};

// Real: every body and object from the real sky; the body table's slots and the sky's
// localSiderealTime and universalTime are set from it (as floats) for the report and the
// table. Both: the program's own chart exactly as it draws it (the body table and sky its
// own), then for each body above the horizon in the real sky a line from its own place (where
// it has one) to a small open square at its real place. Reads the program's parameters and
// request; writes the program's sky, body table, current object, glyph queue and display.
// Returns the real sky. The object lists are read through `plotList` when one is given (a
// night's lists kept from its first frame), else by every core as the program's chart reads
// them. Throws FatalFault as the chart run does (an object list that cannot be read).
RealSky RunRealChart(Program& program, const RealChartRequest& request, const ObjectListStep* plotList = nullptr);

}  // namespace zenovar
