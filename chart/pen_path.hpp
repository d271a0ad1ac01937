#pragma once
// The pen-command strings that draw every glyph and mark, and their interpreter.
#include <cstddef>
#include <string_view>

#include "platform/graphics_screen.hpp"

namespace zenovar {

// Counts and the numbers of an M move have at most this many digits.
inline constexpr int PenPathMaxDigits = 4;

// How a path ended. The program's own paths always complete; any other path stops at the
// first command it cannot read, with everything before it drawn and nothing after it.
enum class PenPathStatus {
    Completed,
    UnknownCommand,  // a character that is no command, or a count that is neither digits nor absent
    CountTooLong,    // a count or an M number of more than four digits
    MissingComma,    // an M whose first number is not followed by ","
    MissingDigits,   // an M number that has signs but no digits
};

struct PenPathResult {
    PenPathStatus status = PenPathStatus::Completed;
    std::size_t stoppedAt = 0;  // index of the command that was refused; the length when completed
};

// Interprets one path from the screen's current pen position, drawing its strokes; leaves the
// pen where the path ends (or before the refused command). Reads and writes the screen's
// pixels and pen. The pen is a pair of 16-bit numbers: a move beyond their range wraps, as it
// does on the 16-bit machine this chart was drawn on; no path of the program comes near.
PenPathResult RunPenPath(GraphicsScreen& screen, std::string_view path);

}  // namespace zenovar
