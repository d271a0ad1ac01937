/*
 * Checks the text screen of 25 rows by 80 columns directly: each test builds a fresh one, writes
 * at its cursor and reads back cells, rows and cursor position. Rows and columns count from 1.
 * Writing, line ends, scrolling and erasing share the one cursor, so a test's later steps depend
 * on where the earlier ones left it.
 */
#include "platform/text_screen.hpp"

#include <gtest/gtest.h>

#include "common/number_text.hpp"

namespace zenovar {
namespace {

TEST(TextScreen, WritesAtTheCursorInTheSelectedColour) {
    TextScreen screen;
    screen.locate(3, 30);
    screen.selectColour(12);
    screen.writeLine("credit");
    EXPECT_EQ(screen.rowTextTrimmed(3), std::string(29, ' ') + "credit");
    EXPECT_EQ(screen.cell(3, 30).colour, 12);
    EXPECT_EQ(screen.cell(3, 30).character, 'c');
    EXPECT_EQ(screen.cursorRow(), 4);
    EXPECT_EQ(screen.cursorColumn(), 1);
    screen.selectColour(29);
    EXPECT_EQ(screen.colour(), 29);
}

TEST(TextScreen, ClearBlanksAndHomesTheCursor) {
    TextScreen screen;
    screen.locate(10, 10);
    // The write leaves the cursor off the home position in both row and column, so the clear has
    // to reset both.
    screen.write("x");
    screen.clear();
    EXPECT_EQ(screen.rowTextTrimmed(10), "");
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

// A row of blanks is not used, even written in a colour; blank rows between used ones are.
TEST(TextScreen, UsedRowsRunFromTheFirstToTheLastRowWithText) {
    TextScreen screen;
    EXPECT_EQ(screen.usedRows().count(), 0);
    screen.locate(2, 1);
    screen.selectColour(14);
    screen.write("    ");
    EXPECT_EQ(screen.usedRows().count(), 0);
    // Row 7 is written before row 4, so the range must follow position, not writing order: 7 - 4 +
    // 1 = 4 rows, counting the blank rows 5 and 6.
    screen.locate(7, 80);
    screen.write("x");
    screen.locate(4, 1);
    screen.write("y");
    const TextScreen::UsedRows used = screen.usedRows();
    EXPECT_EQ(used.first, 4);
    EXPECT_EQ(used.last, 7);
    EXPECT_EQ(used.count(), 4);
    screen.locate(25, 1);
    screen.write("z");
    EXPECT_EQ(screen.usedRows().last, 25);
}

TEST(TextScreen, TextReachingColumnEightyContinuesOnTheNextRow) {
    TextScreen screen;
    screen.write(std::string(80, 'a'));
    EXPECT_EQ(screen.column(), 80);  // exactly full: no empty row before the next line end
    screen.lineEnd();
    EXPECT_EQ(screen.cursorRow(), 2);
    // 85 characters fill the 80 cells of row 2 and put 5 on row 3, leaving the cursor in column 6.
    screen.write(std::string(85, 'b'));
    EXPECT_EQ(screen.rowText(2), std::string(80, 'b'));
    EXPECT_EQ(screen.rowTextTrimmed(3), "bbbbb");
    EXPECT_EQ(screen.cursorColumn(), 6);
}

TEST(TextScreen, ScrollsAtTheBottom) {
    TextScreen screen;
    // The line end after "row 25" scrolls once: "row 1" is lost, the others move up one, and the
    // cursor stays on the blank bottom row.
    for (int row = 1; row <= 25; ++row) screen.writeLine("row " + std::to_string(row));
    EXPECT_EQ(screen.rowTextTrimmed(1), "row 2");
    EXPECT_EQ(screen.rowTextTrimmed(24), "row 25");
    EXPECT_EQ(screen.rowTextTrimmed(25), "");
    EXPECT_EQ(screen.cursorRow(), 25);
}

TEST(TextScreen, EraseBackStepsOverRowEnds) {
    TextScreen screen;
    // The 81st character is alone on row 2. The first erase blanks it and stays on that row; the
    // second has to step back to column 80 of row 1.
    screen.write(std::string(81, 'x'));
    screen.eraseBack();
    EXPECT_EQ(screen.cursorRow(), 2);
    EXPECT_EQ(screen.rowTextTrimmed(2), "");
    screen.eraseBack();
    EXPECT_EQ(screen.rowText(1), std::string(79, 'x') + " ");
    EXPECT_EQ(screen.cursorColumn(), 80);
    screen.locate(1, 1);
    screen.eraseBack();  // nothing before the first cell
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextScreen, LocateAndColourStayOnTheScreen) {
    TextScreen screen;
    // Positions outside the screen are clamped: row 0 becomes 1 and column 200 becomes 80.
    screen.locate(0, 200);
    EXPECT_EQ(screen.cursorRow(), 1);
    EXPECT_EQ(screen.cursorColumn(), 80);
    // Colours wrap at 32, so 45 gives 45 - 32 = 13, while 29 in the first test is kept as it is.
    screen.selectColour(45);
    EXPECT_EQ(screen.colour(), 13);
}

TEST(TextScreen, PrintZonesOnTheScreen) {
    TextScreen screen;
    // An empty item leaves the cursor in column 1, and the next zone starts in column 15, hence
    // the 14 blanks.
    WriteItem(screen, "");
    NextZone(screen);
    screen.writeLine("Enter Parameters");
    EXPECT_EQ(screen.rowTextTrimmed(1), std::string(14, ' ') + "Enter Parameters");
}

}  // namespace
}  // namespace zenovar
