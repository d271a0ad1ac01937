#pragma once
// The pure half of the terminal front end: from what the terminal is known to show and what
// the text screen model holds, the ECMA-48 bytes that make the terminal show the model.
// No file descriptors here, so every byte can be checked without a terminal.
#include <array>
#include <optional>
#include <string>

#include "platform/text_screen.hpp"
#include "terminal/chart_ink.hpp"

namespace zenovar {

// What the terminal shows in the model's 80 x 25 area, as far as we know. Anything unknown
// (after a clear, a resize or at start) is drawn again before it is trusted.
struct TerminalPicture {
    std::array<std::array<std::optional<Cell>, ScreenColumns>, ScreenRows> cells{};
    int colour = -1;      // the colour the terminal's SGR state draws in; -1 unknown
    int cursorRow = 0;    // 1-based; 0 unknown
    int cursorColumn = 0;

    void forget() { *this = TerminalPicture{}; }
};

// The SGR foreground number of a text colour 0 to 15 (its low four bits).
int ForegroundSgr(int colour);
// The whole SGR sequence of a colour 0 to 31: attributes reset, black background, the
// foreground, and blink for 16 and above.
std::string ColourSgr(int colour);
// Cursor position, 1-based.
std::string CursorTo(int row, int column);

inline constexpr const char* ResetAttributes = "\x1b[0m";
inline constexpr const char* ClearTerminal = "\x1b[0m\x1b[H\x1b[2J";
inline constexpr const char* HideCursor = "\x1b[?25l";
inline constexpr const char* ShowCursor = "\x1b[?25h";

// ClearTerminal in white ink; in red ink the whole window erased black (in the colour set,
// as terminals erase), whatever the terminal's own background, the colours then reset.
std::string ClearTerminalFor(ChartInk ink);

// Draws every cell whose look differs from `shown` (only what changed), then puts the cursor
// where the model has it; `shown` is updated to match. Empty when nothing changed.
std::string RenderChanges(TerminalPicture& shown, const TextScreen& screen);

// The rows of the text screen from the first to the last that holds anything, each in its
// colours and ended by a line end: what was written while a chart was shown (a fault report
// over the chart), for the terminal's scrolling text below the chart. Empty when nothing is.
std::string RenderRowsAsLines(const TextScreen& screen);

// The plain request for a larger window, drawn from the terminal's top-left; in red ink red
// on a terminal cleared to black.
std::string WindowTooSmallMessage(int columns, int rows);
std::string RenderWindowTooSmall(int columns, int rows, ChartInk ink = ChartInk::White);

}  // namespace zenovar
