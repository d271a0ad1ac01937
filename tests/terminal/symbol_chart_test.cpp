#include "terminal/symbol_chart.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "chart/chart_layout.hpp"
#include "chart/glyph_queue.hpp"
#include "chart/object_marks.hpp"
#include "platform/display.hpp"
#include "tests/terminal/terminal_emulator.hpp"

namespace zenovar {
namespace {

constexpr CellArea TextScreenArea{80, 25};

std::string Trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The cells that hold braille: strokes of the bitmap that no text or mark stands for.
int BrailleCells(const SymbolChart& chart) {
    int count = 0;
    for (const std::string& cell : chart.cells)
        count += cell.size() == 3 && cell[0] == '\xE2' && (cell[1] & 0xFC) == ('\xA0' & 0xFC) ? 1 : 0;
    return count;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

struct AreaCase {
    int columns, rows, cellWidth, cellHeight;
    CellArea expected;
};

TEST(SymbolChartArea, TakesTheLargestFourToThreeAreaButNeverLessThanTheTextScreen) {
    // 4:3 in pixels means columns * cellWidth * 3 = rows * cellHeight * 4; unknown cells are
    // 1 x 2, so a full-height chart has rows * 8 / 3 columns.
    const AreaCase cases[] = {
        {80, 25, 0, 0, {80, 25}},     // 25 rows would want 66 columns: the minimum wins
        {200, 60, 0, 0, {160, 60}},   // wide window: 60 rows * 8 / 3 = 160 columns
        {120, 100, 0, 0, {120, 45}},  // tall window: 120 columns * 3 / 8 = 45 rows
        {100, 30, 8, 16, {80, 30}},   // 30 * 16 * 4 / (8 * 3) = 80 columns
        {300, 40, 10, 10, {80, 40}},  // square cells: 40 rows want 40 * 4 / 3 = 53 columns
        // No more than 1000 x 1000 cells, the chart in the top left of a larger window:
        // 1000 columns of 1 x 2 want 1000 * 3 / 8 = 375 rows; 1000 square columns 750 rows;
        // 300 rows of 1 x 2 want 800 columns, so a window of any width gives those.
        {5000, 5000, 0, 0, {1000, 375}},
        {65535, 65535, 1, 1, {1000, 750}},
        {65535, 300, 0, 0, {800, 300}},
        {1000, 65535, 2, 1, {666, 1000}},  // cells of 2 x 1: 1000 rows of 1 pixel want 1333 pixels, 666 columns
    };
    for (const AreaCase& c : cases) {
        EXPECT_EQ(SymbolChartArea(c.columns, c.rows, c.cellWidth, c.cellHeight), c.expected)
            << c.columns << " x " << c.rows << " cells of " << c.cellWidth << " x " << c.cellHeight;
    }
}

TEST(SymbolChartArea, SquareCellsInAWideWindowFillTheHeight) {
    // 400 x 60 cells of 10 x 10: 60 rows * 10 * 4 / (10 * 3) = 80 columns.
    EXPECT_EQ(SymbolChartArea(400, 60, 10, 10), (CellArea{80, 60}));
}

TEST(SymbolChartMarks, EachClassHasTheCharacterThatSaysWhatItIs) {
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "\u25C6"}, {2, "\u2666"}, {3, "\u25C7"}, {4, "\u2218"}, {5, "\u00B7"},
        {6, "\u03B1"}, {7, "\u03B2"}, {8, "\u03B3"}, {9, "\u03B4"}, {10, "\u25A1"},
        {11, "1"},     {12, "2"},     {14, "4"},     {15, "5"},     {16, "6"},
        {17, "7"},     {18, "8"},     {19, "9"},     {20, "M"},
    };
    for (const auto& [markClass, symbol] : expected) EXPECT_EQ(MarkSymbol(markClass), symbol) << markClass;
    // Classes whose mark draws nothing show nothing.
    for (const int markClass : {0, 13, 21, -3, 99}) EXPECT_EQ(MarkSymbol(markClass), "") << markClass;
}

struct SharedCellCase {
    const char* what;
    std::vector<int> classes;  // in placing order
    std::string shown;
};

TEST(SymbolChartMarks, InASharedCellTheBodiesWinOverStarsAndBrighterOverFainter) {
    // Cell (row 10, column 40) of 80 x 25 covers x 320..327 and y 80..87. Every mark's
    // drawing stands within 0..5 pixels right of and 0..5 pixels above its object's pixel,
    // so objects at (322, 87) all fall into that cell.
    const SharedCellCase cases[] = {
        {"brighter star placed after", {5, 1}, "\u25C6"},
        {"brighter star placed first", {1, 5}, "\u25C6"},
        {"class 2 over class 3", {3, 2}, "\u2666"},
        {"planet over a star placed after", {4, 15}, "5"},
        {"planet over a star placed first", {15, 4}, "5"},
        {"the lowest planet class over the brightest star placed after", {11, 1}, "1"},
        {"Sun over the brightest star", {1, 10}, "\u25A1"},
        {"Moon over a star", {2, 20}, "M"},
        {"Sun over the Moon", {20, 10}, "\u25A1"},
        {"a Greek-lettered object over a single pixel", {5, 6}, "\u03B1"},
        {"a class that draws nothing hides nothing", {3, 13, 0}, "\u25C7"},
        {"nothing but empty classes", {13, 0, 21}, " "},
    };
    for (const SharedCellCase& c : cases) {
        GraphicsScreen screen;
        for (const int markClass : c.classes) screen.noteMark({322, 87}, markClass);
        const SymbolChart chart = BuildSymbolChart(screen, TextScreenArea);
        EXPECT_EQ(chart.at(10, 40), c.shown) << c.what;
        int marked = 0;
        for (const std::string& cell : chart.cells) marked += cell != " ";
        EXPECT_EQ(marked, c.shown == " " ? 0 : 1) << c.what;
    }
}

TEST(SymbolChartMarks, AMarksStrokesLeaveNoDotsBesideItsCharacter) {
    GraphicsScreen screen;
    // The class 1 diamond of an object at (100, 50): 9 pixels wide and high, its lower tip one
    // pixel above the object; it spans columns 12 and 13 (x 96..104) and rows 5 and 6
    // (y 41..49), its middle (100, 45) in row 5, column 12.
    screen.line({96, 45}, {100, 41});
    screen.line({100, 41}, {104, 45});
    screen.line({104, 45}, {100, 49});
    screen.line({100, 49}, {96, 45});
    screen.noteMark({100, 50}, 1);
    const SymbolChart chart = BuildSymbolChart(screen, TextScreenArea);
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            EXPECT_EQ(chart.at(row, column), row == 5 && column == 12 ? "\u25C6" : " ") << row << ", " << column;
        }
    }
}

// The symbol chart against the chart's own drawing: every mark and glyph is drawn as the chart
// draws it (its path run by the pen), at each of the 64 places a cell of 8 x 8 pixels gives it,
// and the character that replaces it must hide every one of its strokes: a mark or glyph whose
// path reaches a pixel further than the symbol chart believes leaves dots beside its character
// at some place. A stroke just past a text's advances stays visible, so a text never hides
// more than it draws.
TEST(SymbolChartMarks, EveryMarkAndGlyphAsTheChartDrawsItLeavesNoDots) {
    GlyphQueue queue;
    for (int markClass = 0; markClass <= LastMarkClass; ++markClass) {
        for (int place = 0; place < 64; ++place) {
            SCOPED_TRACE("mark class " + std::to_string(markClass) + " at place " + std::to_string(place));
            Display display;
            display.selectGraphicsMode();
            DrawMark(queue, display, 300 + place % 8, 100 + place / 8, static_cast<float>(markClass));
            const SymbolChart chart = BuildSymbolChart(display.graphics(), TextScreenArea);
            ASSERT_EQ(BrailleCells(chart), 0);
            int shown = 0;
            for (const std::string& cell : chart.cells) shown += cell == " " ? 0 : 1;
            // Class 5 is drawn by the placing as a single pixel, never by a path.
            ASSERT_EQ(shown, MarkPathOf(static_cast<float>(markClass)).empty() ? 0 : 1);
        }
    }

    const std::string font = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ -.";
    for (const std::string& text : {font, font + "Q", std::string("I"), std::string("L."), std::string(". -")}) {
        for (int place = 0; place < 64; ++place) {
            SCOPED_TRACE("text '" + text + "' at place " + std::to_string(place));
            Display display;
            display.selectGraphicsMode();
            const int y = 100 + place / 8;
            DrawTextAt(queue, display, 40 + place % 8, y, text);
            GraphicsScreen& screen = display.graphics();
            ASSERT_EQ(BrailleCells(BuildSymbolChart(screen, TextScreenArea)), 0);
            // The pen ends where the text's advances add up to; a column right after it is not
            // the text's (the Q's tail reaches one pixel past its advance: two columns on). Its
            // dot stands 6 pixels above the baseline, where that is a row of cells without
            // letters (the letters stand in the row of the glyphs' middle, 3 above).
            if ((y - 6) / 8 == (y - 3) / 8) continue;
            const int after = screen.pen().x + (text.back() == 'Q' ? 2 : 1);
            screen.point({static_cast<std::int16_t>(after), static_cast<std::int16_t>(y - 6)});
            ASSERT_EQ(BrailleCells(BuildSymbolChart(screen, TextScreenArea)), 1);
        }
    }
}

TEST(SymbolChartFrame, BrailleDotsFollowTheBitmap) {
    GraphicsScreen screen;
    // In 80 x 25 cells a cell is 8 x 8 pixels and a dot 4 x 2: pixel (0, 0) is dot 1 of the
    // first cell (U+2801); pixel (7, 7) is its lower right dot, dot 8 (U+2880); the line
    // (8, 1)..(15, 1) lights both dots of the top row of the next cell (dots 1 and 4, U+2809).
    screen.point({0, 0});
    screen.point({7, 7});
    screen.line({8, 1}, {15, 1});
    // A vertical line at x = 20 from y = 8 to 15 lies in the right dot column of cell (1, 2)
    // (x 16..19 left, 20..23 right): dots 4, 5, 6 and 8, U+28B8.
    screen.line({20, 8}, {20, 15});
    const SymbolChart chart = BuildSymbolChart(screen, TextScreenArea);
    EXPECT_EQ(chart.at(0, 0), "\u2881");
    EXPECT_EQ(chart.at(0, 1), "\u2809");
    EXPECT_EQ(chart.at(1, 2), "\u28B8");
    EXPECT_EQ(chart.at(1, 0), " ");
}

// In ASCII, each cell's dots become the character nearest in look, and the marks their ASCII
// stand-ins; nothing outside ASCII is left.
TEST(SymbolChartFrame, InAsciiTheDotsAndMarksBecomeAsciiCharacters) {
    struct DotsCase {
        unsigned dots;  // Unicode's braille bits: left column 0x01 0x02 0x04 0x40, right 0x08 0x10 0x20 0x80
        char expected;
    };
    const DotsCase cases[] = {
        {0x09, '\''},               // the top row, both columns: a line along the top
        {0x12, '\''},               // the second row
        {0xC0, '.'},                // the bottom row
        {0x24, '.'},                // the third row
        {0x36, '-'},                // rows 2 and 3 of both columns: through the middle
        {0x47, '|'},                // the left column, all four rows
        {0xB8, '|'},                // the right column
        {0x01 | 0x10 | 0x20 | 0x80, '\\'},  // top left down to bottom right
        {0x08 | 0x02 | 0x04 | 0x40, '/'},   // top right down to bottom left
        {0xFF, '|'},                // full
    };
    for (const DotsCase& c : cases) EXPECT_EQ(AsciiDots(c.dots), c.expected) << std::hex << c.dots;
    for (int markClass = -3; markClass <= 99; ++markClass) {
        const std::string_view symbol = AsciiMarkSymbol(markClass);
        EXPECT_EQ(symbol.empty(), MarkSymbol(markClass).empty()) << markClass;
        EXPECT_LE(symbol.size(), 1u) << markClass;
        for (const char c : symbol) EXPECT_TRUE(c > ' ' && c < 0x7F) << markClass;
    }

    GraphicsScreen screen;
    screen.line({8, 1}, {15, 1});     // as in BrailleDotsFollowTheBitmap: U+2809
    screen.line({20, 8}, {20, 15});   // U+28B8
    screen.noteMark({300, 100}, 1);
    screen.noteText({550, 153}, "DONE");
    const SymbolChart chart = BuildSymbolChart(screen, TextScreenArea, SymbolCharacters::Ascii);
    EXPECT_EQ(chart.at(0, 1), "'");
    EXPECT_EQ(chart.at(1, 2), "|");
    const std::string bytes = RenderSymbolChart(chart);
    for (const char c : bytes) EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
    EXPECT_NE(bytes.find('@'), std::string::npos);
    EXPECT_NE(bytes.find("DONE"), std::string::npos);
}

TEST(SymbolChartRender, InRedInkEveryRowIsRedOnBlackInBothCharacterSets) {
    GraphicsScreen screen;
    screen.line({0, 150}, {600, 150});
    screen.noteText({550, 153}, "DONE");
    for (const SymbolCharacters characters : {SymbolCharacters::Unicode, SymbolCharacters::Ascii}) {
        const std::string bytes = RenderSymbolChart(BuildSymbolChart(screen, {100, 30}, characters), ChartInk::Red);
        // The one colour set, SGR 31 (red) on 40 (black), before the first row; then the reset.
        const std::size_t red = bytes.find("\x1b[0;40;31m");
        ASSERT_NE(red, std::string::npos);
        EXPECT_LT(red, bytes.find("\x1b[1;1H"));
        EXPECT_EQ(bytes.find("97m"), std::string::npos);
        EXPECT_NE(bytes.find("DONE"), std::string::npos);
        EXPECT_EQ(bytes.substr(bytes.size() - 4), "\x1b[0m");
        // In a window larger than the chart, the cells beyond it are black as well.
        testing::TerminalEmulator terminal(120, 40);
        terminal.feed(bytes);
        for (int row = 1; row <= 40; ++row)
            for (int column = 1; column <= 120; ++column)
                ASSERT_EQ(terminal.cell(row, column).background, 40) << row << "," << column;
    }
}

TEST(SymbolChartText, AzimuthLabelsStandUnderTheirTicks) {
    GraphicsScreen screen;
    // The horizon line, the right border and the bottom ticks as the chart frame draws them.
    screen.line({0, HorizonRow}, {DomeRight, HorizonRow});
    screen.line({DomeRight, DomeTop}, {DomeRight, TickBottom});
    const int ticks[] = {5, 103, 201, 299, 397, 495, 593};
    for (const int x : ticks) screen.line({static_cast<std::int16_t>(x), HorizonRow}, {static_cast<std::int16_t>(x), TickBottom});
    screen.noteText({0, 171}, "W          300          330          N            30          60           E");
    const SymbolChart chart = BuildSymbolChart(screen, TextScreenArea);
    // Row of the glyphs' middle: (171 - 3) * 25 / 200 = 21. Each label is centred on the
    // middle of its tick's pixel (x + 0.5; for E the tick at 593 is nearer than the border at
    // 595): a label of n letters starts at round((x + 0.5) / 8 - n / 2): 0, 11, 24, 37, 49,
    // 61, 74; the ticks stand in columns x / 8: 0, 12, 25, 37, 49, 61, 74.
    std::string expected(80, ' ');
    const std::vector<std::pair<int, std::string>> labels = {{0, "W"},  {11, "300"}, {24, "330"}, {37, "N"},
                                                             {49, "30"}, {61, "60"},  {74, "E"}};
    for (const auto& [column, label] : labels) expected.replace(static_cast<std::size_t>(column), label.size(), label);
    EXPECT_EQ(chart.rowText(21), expected);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const int tickColumn = ticks[i] / 8;
        EXPECT_GE(tickColumn, labels[i].first) << labels[i].second;
        EXPECT_LT(tickColumn, labels[i].first + static_cast<int>(labels[i].second.size())) << labels[i].second;
    }
}

TEST(SymbolChartText, WithoutTicksALabelIsCentredOnItsOwnStrokes) {
    GraphicsScreen screen;
    screen.noteText({0, 171}, "W          300          330          N            30          60           E");
    const SymbolChart chart = BuildSymbolChart(screen, TextScreenArea);
    // The labels' strokes span x 3-7, 90-108, 191-209, 292-296, 395-406, 489-500, 591-595;
    // centred on those, a label of n letters starts at round(centre / 8 - n / 2): 0, 11, 24,
    // 36, 49, 61, 74.
    std::string expected(80, ' ');
    const std::vector<std::pair<int, std::string>> labels = {{0, "W"},  {11, "300"}, {24, "330"}, {36, "N"},
                                                             {49, "30"}, {61, "60"},  {74, "E"}};
    for (const auto& [column, label] : labels) expected.replace(static_cast<std::size_t>(column), label.size(), label);
    EXPECT_EQ(chart.rowText(21), expected);
}

TEST(SymbolChartText, TheTextLinesAreReadableWordForWord) {
    GraphicsScreen screen;
    const std::string title =
        "Z E N O V A R -- PLANETARIUM SIMULATOR   A CREDIT LINE OF FORTY-TWO CHARACTERS X";
    ASSERT_EQ(title.size(), 80u);
    screen.noteText({5, 194}, title);
    screen.noteText({1, 182}, "OPTION  2  LATITUDE  40.5  LONGITUDE 80");
    screen.noteText({320, 182}, " 1985 3 1   UT 22   LST 9.12345");
    screen.noteText({550, 153}, "DONE");
    const SymbolChart chart = BuildSymbolChart(screen, TextScreenArea);
    // Rows from the glyphs' middles: (194 - 3) * 25 / 200 = 23, (182 - 3) * 25 / 200 = 22,
    // (153 - 3) * 25 / 200 = 18.
    EXPECT_EQ(Words(chart.rowText(23)), Words(title));
    // Too long for 80 cells at its pixel places, it is written compactly from the column of
    // its first letter (x 8..12: column 1), the triple blank as one.
    EXPECT_EQ(Trimmed(chart.rowText(23)),
              " Z E N O V A R -- PLANETARIUM SIMULATOR A CREDIT LINE OF FORTY-TWO CHARACTERS X");
    EXPECT_EQ(Words(chart.rowText(22)),
              (std::vector<std::string>{"OPTION", "2", "LATITUDE", "40.5", "LONGITUDE", "80", "1985", "3", "1",
                                        "UT", "22", "LST", "9.12345"}));
    // "DONE" covers x 553..578, centre 565.5: starts at round(565.5 / 8 - 2) = 69.
    EXPECT_EQ(chart.rowText(18), std::string(69, ' ') + "DONE" + std::string(7, ' '));
}

TEST(SymbolChartText, CharactersWithoutGlyphsAreNotShownAndTextsHideTheirStrokes) {
    GraphicsScreen screen;
    // "o" and ":" have no glyphs and no advance: the chart shows "DNE", 21 pixels from x = 550,
    // and strokes within x 550..571, y 147..154 stand for the text.
    screen.line({553, 147}, {570, 153});
    screen.noteText({550, 153}, "Do:NE");
    const SymbolChart chart = BuildSymbolChart(screen, TextScreenArea);
    EXPECT_EQ(Words(chart.rowText(18)), (std::vector<std::string>{"DNE"}));
    for (int row = 0; row < 25; ++row) {
        if (row != 18) {
            EXPECT_EQ(Trimmed(chart.rowText(row)), "") << row;
        }
    }
}

TEST(SymbolChartRender, WritesEveryRowOfTheAreaWhiteOnBlack) {
    GraphicsScreen screen;
    screen.noteText({550, 153}, "DONE");
    const SymbolChart chart = BuildSymbolChart(screen, {100, 30});
    const std::string bytes = RenderSymbolChart(chart);
    EXPECT_NE(bytes.find("\x1b[0;40;97m"), std::string::npos);
    for (int row = 1; row <= 30; ++row) EXPECT_NE(bytes.find("\x1b[" + std::to_string(row) + ";1H"), std::string::npos) << row;
    EXPECT_EQ(bytes.find("\x1b[31;1H"), std::string::npos);
    EXPECT_NE(bytes.find("DONE"), std::string::npos);
}

}  // namespace
}  // namespace zenovar
