#pragma once
// The chart written in character cells, for terminals that cannot show pixels. A downscaled
// bitmap would melt the vector text and the marks into each other, so the frame and the dome
// outline come from the bitmap as braille dots, while every text and mark comes from the
// graphics screen's record of what was drawn where, as real characters.
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics_screen.hpp"
#include "terminal/chart_ink.hpp"

namespace zenovar {

struct CellArea {
    int columns = 0;
    int rows = 0;
    bool operator==(const CellArea&) const = default;
};

// No screen is larger; beyond it the chart takes the top-left part of the window, so that a
// window of any size claimed costs no more than this.
inline constexpr int MaxSymbolColumns = 1000;
inline constexpr int MaxSymbolRows = 1000;

// The cells the chart takes in a window of the given size: the largest area with the 4:3 look
// of the original screen within MaxSymbolColumns x MaxSymbolRows, but never less than the
// 80 x 25 of the text screen. Cells of unknown size (0) are taken to be twice as high as wide.
CellArea SymbolChartArea(int windowColumns, int windowRows, int cellWidth, int cellHeight);

// Which characters the chart may use: any (braille, diamonds, Greek letters, in UTF-8), or
// ASCII alone, for a locale that is not UTF-8 and for a console whose font has no braille.
enum class SymbolCharacters { Unicode, Ascii };

// The character that says what a mark is, as UTF-8; empty for a class that draws nothing.
std::string_view MarkSymbol(int markClass);
// The same in ASCII: the diamonds by size @ * O o, the pixel '.', the Greek letters by their
// Latin initials, the Sun '#'.
std::string_view AsciiMarkSymbol(int markClass);
// A braille cell's dots (its bits as Unicode numbers them) as the ASCII character nearest in
// look: a stroke down | / \, a line at the top ', at the bottom . or through the middle -.
char AsciiDots(unsigned dots);

// Which of two marks in one cell is shown: the smaller rank. The Sun, the Moon and the planets
// come before every star, and brighter star classes before fainter ones. -1 for a class that
// draws nothing.
int MarkRank(int markClass);

struct SymbolChart {
    CellArea area;
    std::vector<std::string> cells;  // row-major, each cell's character as UTF-8; " " if empty

    const std::string& at(int row, int column) const {  // 0-based
        return cells[static_cast<std::size_t>(row * area.columns + column)];
    }
    std::string rowText(int row) const;  // the row's characters joined
};

// Reads the bitmap and the record only.
SymbolChart BuildSymbolChart(const GraphicsScreen& chart, CellArea area,
                             SymbolCharacters characters = SymbolCharacters::Unicode);

// The bytes that draw the chart from the terminal's top-left corner over a cleared terminal,
// white (or in red ink, red) on black, cursor hidden.
std::string RenderSymbolChart(const SymbolChart& chart, ChartInk ink = ChartInk::White);

}  // namespace zenovar
