#pragma once
// The one text form of a number, and the 14-column print zones of written lines.
#include <string>
#include <string_view>

#include "common/line_sink.hpp"

namespace zenovar {

inline constexpr int PrintZoneWidth = 14;

// Sign position ("-" or a blank), then at most seven significant digits in fixed or
// exponent notation, with no zero before the point and no trailing blank.
std::string NumberText(float value);
// NumberText without the blank a number that is not negative keeps for its sign, for a number
// that stands after a word and its own blank.
std::string BareNumberText(float value);

// A text item of a line: starts a new line first when it does not fit in what is left.
void WriteItem(LineSink& line, std::string_view text);
// NumberText(value) and one blank, as an item.
void WriteNumberItem(LineSink& line, float value);
// Blanks up to the next zone, or a line end when no whole zone would remain.
void NextZone(LineSink& line);

}  // namespace zenovar
