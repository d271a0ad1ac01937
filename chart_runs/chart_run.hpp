#pragma once
// How a chart is run: every front end (the program's loop, the headless chart of the tool and
// the tests, the night's frames) draws a chart through RunChart. They differ only in how the
// object lists reach the chart, the one step handed in.
#include <functional>
#include <string>

#include "astronomy/placing.hpp"
#include "chart_runs/program.hpp"
#include "objects/object_list.hpp"

namespace zenovar {

// Reads one object list for the chart, handing each of its records to `place` (the chart's
// own placing) in file order, and throws FatalFault as the reader does. Called for the
// catalogue (ObjectListMode::Catalogue, Files::CatalogueName) and for the user's file.
using ObjectListStep =
    std::function<void(Program& program, const std::string& fileName, ObjectListMode mode, const PlaceOperation& place)>;

// The program's own step: the list read by every core of the machine, each thread placing with
// a copy of the chart's placing. Reads parameters, sky and files; writes current and the display.
void PlotListOnThreads(Program& program, const std::string& fileName, ObjectListMode mode, const PlaceOperation& place);

// One chart of the program's parameters, ended by a key press. Reads parameters; writes
// bodies, sky, current, glyphQueue and the display, the object lists read through `plotList`.
void RunChart(Program& program, const ObjectListStep& plotList = PlotListOnThreads);

}  // namespace zenovar
