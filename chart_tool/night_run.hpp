#pragma once
// A night of charts: every frame's positions (unless standard output carries the GIF), the
// animated GIF, the play in this terminal.
#include <vector>

#include "chart_tool/option_checks.hpp"
#include "chart_tool/tool_options.hpp"
#include "common/records.hpp"

namespace zenovar {

// Draws each of `frames` and writes what `night` and `texts` ask; the exit status. The object
// lists are read at the first frame; a fault there ends the run before any output, as for one
// chart. Reads texts' json, night and frames; writes standard output, standard error, the GIF.
int RunNight(const OptionTexts& texts, const NightRequest& night, const std::vector<ObservingParameters>& frames);

// The same for frames of the real sky (or of both), each frame's object lists read anew.
int RunRealNight(const OptionTexts& texts, const NightRequest& night, const std::vector<RealFrame>& frames);

}  // namespace zenovar
