#pragma once
#include "chart_runs/program.hpp"

namespace zenovar {

// Where the dialogue is entered: the Header for a full entry, or one value for the menu.
enum class EntryStep { Header, Year, Month, Day, Hour, Longitude, Latitude, Horizon, Option };

// Runs the dialogue from `step`. On return changeOneFlag is 1 when one value was changed,
// 0 when a full entry ran to its end (also after a refused year turned a change into one).
void ParameterEntry(Program& program, EntryStep step);

// Clears the screen, shows "INPUT OUT OF RANGE" at row 1, column 15, and pauses.
void ShowRangeError(TextScreen& screen, Pause& pause);

// The pause after a range error: long enough to read the message.
inline constexpr std::chrono::milliseconds RangeErrorPause{1000};

}  // namespace zenovar
