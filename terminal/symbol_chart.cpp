#include "terminal/symbol_chart.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "chart/glyph_table.hpp"
#include "chart/mark_table.hpp"
#include "chart/path_metrics.hpp"
#include "images/bitmap_encodings.hpp"
#include "platform/graphics_screen.hpp"
#include "platform/pc_colours.hpp"
#include "terminal/terminal_renderer.hpp"

namespace zenovar {
namespace {

constexpr int MinimumColumns = ScreenColumns;
constexpr int MinimumRows = ScreenRows;

int CellColumn(int x, int columns) { return std::clamp(x * columns / GraphicsWidth, 0, columns - 1); }
int CellRow(int y, int rows) { return std::clamp(y * rows / GraphicsHeight, 0, rows - 1); }

void AppendBraille(std::string& out, unsigned dots) {
    // U+2800 + the dot bits, in UTF-8.
    const unsigned code = 0x2800u + dots;
    out += static_cast<char>(0xE0u | (code >> 12));
    out += static_cast<char>(0x80u | ((code >> 6) & 0x3Fu));
    out += static_cast<char>(0x80u | (code & 0x3Fu));
}

// The chart's pixels that a text or a mark has drawn, which the characters stand for.
std::vector<std::uint8_t> RecordedPixels(const GraphicsScreen& chart) {
    std::vector<std::uint8_t> covered(static_cast<std::size_t>(GraphicsWidth) * GraphicsHeight, 0);
    auto cover = [&](int left, int top, int right, int bottom) {
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, GraphicsWidth - 1);
        bottom = std::min(bottom, GraphicsHeight - 1);
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) covered[static_cast<std::size_t>(y) * GraphicsWidth + static_cast<std::size_t>(x)] = 1;
    };
    for (const DrawnText& text : chart.texts()) {
        // Up to where the pen ends, or further where a glyph reaches past its advance (the Q's
        // tail, one pixel).
        int pen = text.x;
        int right = text.x;
        for (const char c : text.text()) {
            const auto code = static_cast<unsigned char>(c);
            if (code < GlyphCodes && GlyphExtents[code].draws) right = std::max(right, pen + GlyphExtents[code].right);
            pen += GlyphAdvance(c);
        }
        cover(text.x, text.y + FontExtent.top, std::max(right, pen), text.y + FontExtent.bottom);
    }
    // So that no stroke of a mark is left over as dots beside the character that replaces it.
    for (const DrawnMark& mark : chart.marks()) {
        const PathExtent f = MarkExtentOf(mark.markClass);
        if (f.draws) cover(mark.x + f.left, mark.y + f.top, mark.x + f.right, mark.y + f.bottom);
    }
    return covered;
}

// What a mark class shows in a cell, and which of two marks in one cell is shown: the smaller
// rank. The Sun, the Moon and the planets come before every star, brighter star classes before
// fainter ones, the single pixel last.
struct MarkCharacters {
    std::string_view symbol;  // UTF-8
    std::string_view ascii;
    int rank;
};

// A class whose mark draws nothing.
inline constexpr MarkCharacters NoCharacters{"", "", -1};

// By mark class. In ASCII the diamonds go by size @ * O o, the pixel is '.', the Greek letters
// are their Latin initials and the Sun is '#'; the planets and the Moon are drawn with the
// font's glyphs, so they show those characters.
inline constexpr std::array<MarkCharacters, LastMarkClass + 1> MarkCharacterTable = {{
    NoCharacters,
    {"\u25C6", "@", 3},   // large filled diamond
    {"\u2666", "*", 4},   // smaller filled diamond
    {"\u25C7", "O", 5},   // open diamond
    {"\u2218", "o", 6},   // small open circle: the 3-pixel open diamond
    {"\u00B7", ".", 11},  // a dot: the single pixel, faintest of all
    {"\u03B1", "a", 7},   // the Greek letters: marked objects
    {"\u03B2", "b", 8},
    {"\u03B3", "g", 9},
    {"\u03B4", "d", 10},
    {"\u25A1", "#", 0},   // the Sun's open square
    {"1", "1", 2},
    {"2", "2", 2},
    NoCharacters,
    {"4", "4", 2},
    {"5", "5", 2},
    {"6", "6", 2},
    {"7", "7", 2},
    {"8", "8", 2},
    {"9", "9", 2},
    {"M", "M", 1},  // the Moon
}};

constexpr bool IsOneUtf8Character(std::string_view text) {
    if (text.empty()) return false;
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length != text.size()) return false;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return false;
    return true;
}

// Each class shows a character exactly where its mark draws something, one cell wide and
// printable ASCII in the ASCII column; a mark drawn as one of the font's glyphs shows that
// glyph's character.
constexpr bool MarkCharactersFollowTheMarks() {
    for (std::size_t markClass = 0; markClass < MarkCharacterTable.size(); ++markClass) {
        const MarkCharacters& shown = MarkCharacterTable[markClass];
        if (!MarkExtents[markClass].draws) {
            if (!shown.symbol.empty() || !shown.ascii.empty() || shown.rank != -1) return false;
            continue;
        }
        if (!IsOneUtf8Character(shown.symbol) || shown.ascii.size() != 1 || shown.rank < 0) return false;
        if (shown.ascii[0] < 0x21 || shown.ascii[0] > 0x7E) return false;
        if (MarkTable[markClass].empty()) continue;
        for (int code = 0; code < GlyphCodes; ++code) {
            // Empty glyph entries are not compared: GCC 12 refuses, at compile time, a copy of a
            // value-initialized string_view of a constant array.
            if (GlyphTable[static_cast<std::size_t>(code)].empty() ||
                GlyphTable[static_cast<std::size_t>(code)] != MarkTable[markClass])
                continue;
            if (shown.symbol.size() != 1 || shown.symbol[0] != code || shown.ascii[0] != code) return false;
        }
    }
    return true;
}
static_assert(MarkCharactersFollowTheMarks());

const MarkCharacters& MarkCharactersOf(int markClass) {
    return markClass >= 0 && markClass <= LastMarkClass ? MarkCharacterTable[static_cast<std::size_t>(markClass)]
                                                        : NoCharacters;
}

// A braille cell's dot bits as Unicode numbers them, by the dot's row (top first) and column:
// dots 1, 2, 3, 7 down the left, 4, 5, 6, 8 down the right.
inline constexpr unsigned BrailleDot[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

long long FloorDivide(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

struct Word {
    std::string letters;
    int start = 0;  // the column of its first letter
};

// The column of a vertical stroke that ends just above a text (at least the three pixel rows
// 3 to 5 above its glyphs' top) within a few pixels of its strokes, the nearest to `centre`:
// the tick a label of the azimuth scale stands under. -1 when there is none.
int StrokeAbove(const GraphicsScreen& chart, int top, int left, int right, int centre) {
    int best = -1;
    for (int x = std::max(left - 6, 0); x <= std::min(right + 6, GraphicsWidth - 1); ++x) {
        if (!chart.pixel(x, top - 5) || !chart.pixel(x, top - 4) || !chart.pixel(x, top - 3)) continue;
        if (best < 0 || std::abs(x - centre) < std::abs(best - centre)) best = x;
    }
    return best;
}

// Where the characters of one text go in its row. Each word (a run without blanks) is
// centred on the pixels it covers, or on the tick right above it, so the azimuth labels stay
// under their ticks however wide the chart is (on the chart itself they stand up to 5 pixels
// beside them, a whole cell at 80 columns); its letters stand side by side so that it reads
// as a word, and a word never touches the one before. A text too long for its row that way
// is written compactly.
std::vector<std::pair<int, char>> PlaceText(const DrawnText& text, int columns, const GraphicsScreen& chart) {
    std::vector<Word> words;
    int pen = text.x;
    bool inWord = false;
    long long first = 0;  // twice the pixel centres of the word's first and last glyphs
    long long last = 0;
    int left = 0;  // the pixels the word's strokes span
    int right = 0;
    auto closeWord = [&] {
        if (!inWord) return;
        Word& word = words.back();
        const long long length = static_cast<long long>(word.letters.size());
        // A glyph's strokes lie from 3 pixels right of the pen to its advance, so twice its
        // centre is 2 * pen + 3 + advance; the word's centre is the mean of its ends. The
        // left edge in cells, centre * columns / 640 - length / 2, rounded to the nearest.
        long long centre4 = first + last;
        const int tick = StrokeAbove(chart, text.y - 6, left, right, static_cast<int>(centre4 / 4));
        if (tick >= 0) centre4 = 4LL * tick + 2;  // the middle of the tick's pixel
        const long long start = FloorDivide(centre4 * columns - length * 2 * GraphicsWidth + 2 * GraphicsWidth,
                                            4LL * GraphicsWidth);
        const int previousEnd = words.size() > 1 ? words[words.size() - 2].start +
                                                       static_cast<int>(words[words.size() - 2].letters.size()) - 1
                                                 : -2;
        word.start = std::max(static_cast<int>(std::clamp(start, -1000000LL, 1000000LL)), previousEnd + 2);
        inWord = false;
    };
    for (const char c : text.text()) {
        const int advance = GlyphAdvance(c);
        if (advance == 0) continue;  // draws nothing on the chart, so nothing here either
        if (c == ' ') {
            closeWord();
        } else {
            const long long centre2 = 2LL * pen + 3 + advance;
            if (!inWord) {
                words.push_back({});
                first = centre2;
                left = pen + 3;
                inWord = true;
            }
            last = centre2;
            right = pen + advance;
            words.back().letters += c;
        }
        pen += advance;
    }
    closeWord();

    std::vector<std::pair<int, char>> placed;
    if (words.empty()) return placed;
    const Word& final = words.back();
    if (final.start + static_cast<int>(final.letters.size()) > columns) {
        int length = -1;
        for (const Word& word : words) length += static_cast<int>(word.letters.size()) + 1;
        int column = std::clamp(words.front().start, 0, std::max(0, columns - length));
        for (Word& word : words) {
            word.start = column;
            column += static_cast<int>(word.letters.size()) + 1;
        }
    }
    for (const Word& word : words)
        for (std::size_t k = 0; k < word.letters.size(); ++k)
            placed.emplace_back(word.start + static_cast<int>(k), word.letters[k]);
    return placed;
}

}  // namespace

CellArea SymbolChartArea(int windowColumns, int windowRows, int cellWidth, int cellHeight) {
    windowColumns = std::min(windowColumns, MaxSymbolColumns);
    windowRows = std::min(windowRows, MaxSymbolRows);
    if (cellWidth <= 0 || cellHeight <= 0) {
        cellWidth = 1;
        cellHeight = 2;
    }
    // The display's shape in pixels: columns * cellWidth * height = rows * cellHeight * width.
    constexpr long long ShapeWidth = DisplayShapeWidth;
    constexpr long long ShapeHeight = DisplayShapeHeight;
    const long long wide = static_cast<long long>(windowColumns) * cellWidth * ShapeHeight;
    const long long high = static_cast<long long>(windowRows) * cellHeight * ShapeWidth;
    CellArea area;
    if (wide >= high) {
        area.rows = windowRows;
        area.columns = static_cast<int>(high / (ShapeHeight * cellWidth));
    } else {
        area.columns = windowColumns;
        area.rows = static_cast<int>(wide / (ShapeWidth * cellHeight));
    }
    area.columns = std::min(std::max(area.columns, MinimumColumns), std::max(windowColumns, 1));
    area.rows = std::min(std::max(area.rows, MinimumRows), std::max(windowRows, 1));
    return area;
}

std::string_view MarkSymbol(int markClass) { return MarkCharactersOf(markClass).symbol; }

std::string_view AsciiMarkSymbol(int markClass) { return MarkCharactersOf(markClass).ascii; }

int MarkRank(int markClass) { return MarkCharactersOf(markClass).rank; }

std::string SymbolChart::rowText(int row) const {
    std::string text;
    for (int column = 0; column < area.columns; ++column) text += at(row, column);
    return text;
}

SymbolChart BuildSymbolChart(const GraphicsScreen& chart, CellArea area, SymbolCharacters characters) {
    const bool ascii = characters == SymbolCharacters::Ascii;
    SymbolChart result;
    result.area = area;
    const int columns = area.columns;
    const int rows = area.rows;
    result.cells.assign(static_cast<std::size_t>(columns * rows), " ");

    // Braille: each cell holds 2 x 4 dots, each dot set when any chart pixel of its share of
    // the picture is set and not drawn by a text or mark.
    const std::vector<std::uint8_t> covered = RecordedPixels(chart);
    const int dotColumns = 2 * columns;
    const int dotRows = 4 * rows;
    std::vector<unsigned> dots(static_cast<std::size_t>(columns * rows), 0);
    for (int dy = 0; dy < dotRows; ++dy) {
        const auto [y0, y1] = SourceSpanOf(dy, dotRows, GraphicsHeight);
        for (int dx = 0; dx < dotColumns; ++dx) {
            const auto [x0, x1] = SourceSpanOf(dx, dotColumns, GraphicsWidth);
            bool on = false;
            for (int y = y0; y < y1 && y < GraphicsHeight && !on; ++y) {
                const std::uint8_t* row = chart.rowData(y);
                const std::uint8_t* hidden = &covered[static_cast<std::size_t>(y) * GraphicsWidth];
                for (int x = x0; x < x1 && x < GraphicsWidth; ++x) {
                    if (row[x] && !hidden[x]) {
                        on = true;
                        break;
                    }
                }
            }
            if (on) dots[static_cast<std::size_t>((dy / 4) * columns + dx / 2)] |= BrailleDot[dy % 4][dx % 2];
        }
    }
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (dots[i] == 0) continue;
        std::string cell;
        if (ascii) cell = std::string(1, AsciiDots(dots[i]));
        else AppendBraille(cell, dots[i]);
        result.cells[i] = cell;
    }

    // Marks, each in the cell where its drawing stands; in a shared cell the better rank.
    std::vector<int> rank(static_cast<std::size_t>(columns * rows), -1);
    for (const DrawnMark& mark : chart.marks()) {
        const MarkCharacters& shown = MarkCharactersOf(mark.markClass);
        const PathExtent f = MarkExtentOf(mark.markClass);
        if (!f.draws) continue;
        const int cx = mark.x + (f.left + f.right) / 2;
        const int cy = mark.y + (f.top + f.bottom) / 2;
        if (cx < 0 || cx >= GraphicsWidth || cy < 0 || cy >= GraphicsHeight) continue;
        const std::size_t at = static_cast<std::size_t>(CellRow(cy, rows) * columns + CellColumn(cx, columns));
        if (rank[at] >= 0 && rank[at] <= shown.rank) continue;
        rank[at] = shown.rank;
        result.cells[at] = std::string(ascii ? shown.ascii : shown.symbol);
    }

    // Texts last, as the chart's last text ("DONE") is drawn after every mark.
    for (const DrawnText& text : chart.texts()) {
        // A text's row is the one its glyphs' middle falls in, 3 pixels above the baseline.
        const int middle = text.y - 3;
        if (middle < 0 || middle >= GraphicsHeight) continue;
        const int row = CellRow(middle, rows);
        for (const auto& [column, character] : PlaceText(text, columns, chart)) {
            if (column < 0 || column >= columns) continue;
            result.cells[static_cast<std::size_t>(row * columns + column)] = std::string(1, character);
        }
    }
    return result;
}

std::string RenderSymbolChart(const SymbolChart& chart, ChartInk ink) {
    std::string out = HideCursor;
    out += ClearTerminalFor(ink);
    // Every cell of the area is written, blanks too, so the chart stands on black whatever
    // the terminal's own background.
    // The dark red of the PC's colours, not its light red: that one has green and blue in it.
    out += ColourSgr(ink == ChartInk::Red ? Red : White);
    for (int row = 0; row < chart.area.rows; ++row) {
        out += CursorTo(row + 1, 1);
        out += chart.rowText(row);
    }
    out += ResetAttributes;
    return out;
}

char AsciiDots(unsigned dots) {
    constexpr int Left = 0;
    constexpr int Right = 1;
    const auto has = [dots](int row, int column) { return (dots & BrailleDot[row][column]) != 0; };
    int first = -1, last = -1;
    bool left = false, right = false;
    for (int row = 0; row < 4; ++row) {
        if (!has(row, Left) && !has(row, Right)) continue;
        if (first < 0) first = row;
        last = row;
        left = left || has(row, Left);
        right = right || has(row, Right);
    }
    if (first < 0) return ' ';
    if (last - first >= 2) {
        // Down the cell: slanting where its top and its bottom lie in different columns alone.
        const bool topLeft = has(first, Left), topRight = has(first, Right);
        const bool bottomLeft = has(last, Left), bottomRight = has(last, Right);
        if (left && right && topLeft && !topRight && bottomRight && !bottomLeft) return '\\';
        if (left && right && topRight && !topLeft && bottomLeft && !bottomRight) return '/';
        return '|';
    }
    if (last <= 1) return '\'';
    if (first >= 2) return '.';
    return '-';
}

}  // namespace zenovar
