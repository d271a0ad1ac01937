#include "terminal/terminal_renderer.hpp"

#include "platform/pc_colours.hpp"

namespace zenovar {
namespace {

// A blank shows only the background, which is black in every colour: it looks the same
// whatever colour it was written in, so it never needs redrawing for a colour change.
bool looksSame(const Cell& a, const Cell& b) {
    return a.character == b.character && (a.character == ' ' || a.colour == b.colour);
}

}  // namespace

int ForegroundSgr(int colour) { return PcColours[static_cast<std::size_t>(colour & 15)].terminalSgr; }

std::string ColourSgr(int colour) {
    std::string text = "\x1b[0;";
    if (colour & BlinkColourOffset) text += "5;";
    text += "40;" + std::to_string(ForegroundSgr(colour)) + "m";
    return text;
}

std::string ClearTerminalFor(ChartInk ink) {
    if (ink == ChartInk::White) return ClearTerminal;
    return ColourSgr(Red) + "\x1b[H\x1b[2J" + ResetAttributes;
}

std::string CursorTo(int row, int column) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

std::string RenderChanges(TerminalPicture& shown, const TextScreen& screen) {
    std::string out;
    for (int row = 1; row <= ScreenRows; ++row) {
        for (int column = 1; column <= ScreenColumns; ++column) {
            const Cell& want = screen.cell(row, column);
            auto& have = shown.cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
            if (have && looksSame(*have, want)) continue;
            if (out.empty()) out += HideCursor;  // no cursor flickering across the redraw
            if (shown.cursorRow != row || shown.cursorColumn != column) out += CursorTo(row, column);
            // Every colour's SGR sets the black background, which is all a blank shows.
            const bool colourMatters = want.character != ' ' || shown.colour < 0;
            if (colourMatters && shown.colour != want.colour) {
                out += ColourSgr(want.colour);
                shown.colour = want.colour;
            }
            out += want.character;
            have = want;
            // After the last column terminals differ in where the cursor waits, so the next
            // cell is always placed explicitly.
            shown.cursorRow = column < ScreenColumns ? row : 0;
            shown.cursorColumn = column < ScreenColumns ? column + 1 : 0;
        }
    }
    const bool drew = !out.empty();
    if (shown.cursorRow != screen.cursorRow() || shown.cursorColumn != screen.cursorColumn()) {
        out += CursorTo(screen.cursorRow(), screen.cursorColumn());
        shown.cursorRow = screen.cursorRow();
        shown.cursorColumn = screen.cursorColumn();
    }
    if (drew) out += ShowCursor;
    return out;
}

std::string RenderRowsAsLines(const TextScreen& screen) {
    const TextScreen::UsedRows used = screen.usedRows();
    std::string out;
    if (used.count() == 0) return out;
    for (int row = used.first; row <= used.last; ++row) {
        const int length = static_cast<int>(screen.rowTextTrimmed(row).size());
        int colour = -1;
        for (int column = 1; column <= length; ++column) {
            const Cell& cell = screen.cell(row, column);
            if (cell.character != ' ' && cell.colour != colour) {
                out += ColourSgr(cell.colour);
                colour = cell.colour;
            }
            out += cell.character;
        }
        // Reset before the line end, so a scrolling terminal fills the new row with its own
        // background.
        out += ResetAttributes;
        out += "\r\n";
    }
    return out;
}

std::string WindowTooSmallMessage(int columns, int rows) {
    return "ZENOVAR needs a window of at least " + std::to_string(ScreenColumns) + " x " +
           std::to_string(ScreenRows) + " characters; this one is " + std::to_string(columns) + " x " +
           std::to_string(rows) + ". Please enlarge it.";
}

std::string RenderWindowTooSmall(int columns, int rows, ChartInk ink) {
    // Wrapped at word boundaries, so that a narrow window still shows whole words.
    const bool red = ink == ChartInk::Red;
    std::string out = ClearTerminalFor(ink);
    if (red) out += ColourSgr(Red);
    const std::string message = WindowTooSmallMessage(columns, rows);
    int used = 0;
    std::size_t start = 0;
    while (start < message.size()) {
        std::size_t end = message.find(' ', start);
        if (end == std::string::npos) end = message.size();
        const int length = static_cast<int>(end - start);
        if (used > 0 && used + 1 + length > columns) {
            out += "\r\n";
            used = 0;
        } else if (used > 0) {
            out += ' ';
            ++used;
        }
        out.append(message, start, end - start);
        used += length;
        start = end + 1;
    }
    if (red) out += ResetAttributes;
    return out;
}

}  // namespace zenovar
