#include "terminal/terminal_renderer.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/terminal/terminal_emulator.hpp"

namespace zenovar {
namespace {

using testing::TerminalEmulator;

// Shows the model through the renderer on an emulated terminal, as the session does.
struct RendererFixture : ::testing::Test {
    TextScreen screen;
    TerminalPicture shown;
    TerminalEmulator terminal;

    // Returns the bytes as well as feeding them, so a test can require that nothing at all was
    // sent. The same picture is passed on every call, which is what makes the second call a
    // difference and not a full drawing.
    std::string present() {
        const std::string bytes = RenderChanges(shown, screen);
        terminal.feed(bytes);
        return bytes;
    }

    // The terminal shows the model: every character, the colour of every non-blank (a blank
    // shows only the background), the black background everywhere, and the cursor.
    void expectTerminalShowsModel() {
        // Faults come first, since a sequence the emulator objects to would make the cell
        // comparisons below misleading. A failed ASSERT leaves only this helper, so a caller that
        // must stop has to ask HasFatalFailure itself.
        ASSERT_TRUE(terminal.faults().empty()) << terminal.faults().front();
        for (int row = 1; row <= ScreenRows; ++row) {
            ASSERT_EQ(terminal.rowText(row), screen.rowText(row)) << "row " << row;
            for (int column = 1; column <= ScreenColumns; ++column) {
                const auto& seen = terminal.cell(row, column);
                const Cell& want = screen.cell(row, column);
                ASSERT_EQ(seen.background, 40) << row << "," << column;
                if (want.character == ' ') continue;
                ASSERT_EQ(seen.foreground, ForegroundSgr(want.colour)) << row << "," << column;
                ASSERT_EQ(seen.blink, want.colour >= BlinkColourOffset) << row << "," << column;
            }
        }
        EXPECT_EQ(terminal.cursorRow(), screen.cursorRow());
        EXPECT_EQ(terminal.cursorColumn(), screen.cursorColumn());
        EXPECT_TRUE(terminal.cursorVisible());
    }
};

// A model colour with the SGR foreground code and the blink state expected for it.
struct ColourCase {
    int colour;
    int sgr;
    bool blink;
};

class ColourMapping : public RendererFixture, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourMapping, PcColourBecomesItsSgrColour) {
    const ColourCase& c = GetParam();
    screen.selectColour(c.colour);
    screen.write("X");
    present();
    const auto& cell = terminal.cell(1, 1);
    EXPECT_EQ(cell.character, 'X');
    EXPECT_EQ(cell.foreground, c.sgr);
    EXPECT_EQ(cell.blink, c.blink);
    EXPECT_EQ(cell.background, 40);
    EXPECT_TRUE(terminal.faults().empty());
}

// The two numberings order the hues differently: 1 becomes 34 and 4 becomes 31. Colours 8 to 15
// use the bright codes from 90, and those from 16 repeat the first sixteen with blink, so 29 is 13
// blinking: 95 in both cases.
INSTANTIATE_TEST_SUITE_P(
    Colours, ColourMapping,
    ::testing::Values(ColourCase{0, 30, false}, ColourCase{1, 34, false}, ColourCase{2, 32, false},
                      ColourCase{3, 36, false}, ColourCase{4, 31, false}, ColourCase{5, 35, false},
                      ColourCase{6, 33, false}, ColourCase{7, 37, false}, ColourCase{8, 90, false},
                      ColourCase{9, 94, false}, ColourCase{10, 92, false}, ColourCase{11, 96, false},
                      ColourCase{12, 91, false}, ColourCase{13, 95, false}, ColourCase{14, 93, false},
                      ColourCase{15, 97, false}, ColourCase{16, 30, true}, ColourCase{22, 33, true},
                      ColourCase{25, 94, true}, ColourCase{28, 91, true}, ColourCase{29, 95, true},
                      ColourCase{30, 93, true}, ColourCase{31, 97, true}));

TEST_F(RendererFixture, FirstDrawingCoversTheWholeAreaWithBlackBackground) {
    present();
    // A fresh picture knows nothing about the terminal, so even blanks are written: 25 x 80 = 2000
    // characters.
    EXPECT_EQ(terminal.charactersWritten(), ScreenRows * ScreenColumns);
    expectTerminalShowsModel();
}

TEST_F(RendererFixture, NothingChangedSendsNothing) {
    present();
    EXPECT_EQ(present(), "");
}

TEST_F(RendererFixture, OnlyChangedCellsAreSent) {
    present();
    const int before = terminal.charactersWritten();
    screen.locate(10, 20);
    screen.selectColour(14);
    screen.write("1985");
    present();
    // The count is cumulative, so only the difference belongs to the second drawing: the four
    // digits and no neighbouring cell.
    EXPECT_EQ(terminal.charactersWritten() - before, 4);
    expectTerminalShowsModel();
}

TEST_F(RendererFixture, RewritingTheSameTextSendsOnlyTheCursor) {
    screen.locate(3, 5);
    screen.write("abc");
    present();
    screen.locate(3, 5);
    screen.write("abc");
    // The second "abc" also leaves the cursor where the first did, at column 8 of row 3, so not
    // even a cursor move is due.
    EXPECT_EQ(present(), "");
    screen.locate(7, 1);
    EXPECT_EQ(present(), CursorTo(7, 1));
    expectTerminalShowsModel();
}

TEST_F(RendererFixture, ABlankInAnotherColourLooksTheSameAndIsNotRedrawn) {
    present();
    const int before = terminal.charactersWritten();
    screen.selectColour(13);
    screen.clear();
    present();
    // Characters are compared here, not bytes, so the test leaves room for a cursor move.
    EXPECT_EQ(terminal.charactersWritten(), before);
}

TEST_F(RendererFixture, ACharacterInAnotherColourIsRedrawn) {
    screen.selectColour(12);
    screen.write("Year");
    present();
    screen.locate(1, 1);
    // Same letter, new colour: 12 is 91 without blink and 29 is 95 with it. The "e" beside it must
    // not pick up the blink.
    screen.selectColour(29);
    screen.write("Y");
    present();
    EXPECT_EQ(terminal.cell(1, 1).foreground, 95);
    EXPECT_TRUE(terminal.cell(1, 1).blink);
    EXPECT_FALSE(terminal.cell(1, 2).blink);
    expectTerminalShowsModel();
}

TEST_F(RendererFixture, TheBottomRightCellDoesNotScrollTheTerminal) {
    screen.write("top");
    // The two letters fill columns 79 and 80 of the last row. If writing the last cell scrolled
    // the terminal, "top" would be lost from row 1.
    screen.locate(25, 79);
    screen.write("xy");
    present();
    EXPECT_EQ(terminal.rowTextTrimmed(1), "top");
    expectTerminalShowsModel();
}

TEST_F(RendererFixture, AScrolledModelIsShownScrolled) {
    present();
    for (int i = 0; i < 30; ++i) screen.writeLine("line " + std::to_string(i));
    present();
    // After 30 lines the cursor waits on an empty row 25, so rows 1 to 24 hold the last 24 lines,
    // and 30 - 24 = 6 is the first one left.
    EXPECT_EQ(terminal.rowTextTrimmed(1), "line 6");
    expectTerminalShowsModel();
}

TEST_F(RendererFixture, ForgettingThePictureDrawsEverythingAgain) {
    screen.write("kept");
    present();
    // The terminal is cleared without the picture knowing. Without forget() the cells of "kept"
    // would still count as shown and would not be sent again.
    terminal.feed(ClearTerminal);
    shown.forget();
    present();
    EXPECT_EQ(terminal.rowTextTrimmed(1), "kept");
    expectTerminalShowsModel();
}

// Random writes, colours, moves, erasures and clears: after each present the terminal shows
// exactly the model, however the changes fall.
TEST_F(RendererFixture, TerminalFollowsTheModelThroughRandomChanges) {
    // A fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937 random(1985);
    for (int round = 0; round < 300; ++round) {
        const int steps = static_cast<int>(random() % 6);
        for (int s = 0; s < steps; ++s) {
            switch (random() % 9) {
                // Rows run from 0 to 26 and columns from 0 to 81, one past each edge of the
                // screen, so positions outside it are tried too.
                case 0: screen.locate(static_cast<int>(random() % 27), static_cast<int>(random() % 82)); break;
                case 1: screen.selectColour(static_cast<int>(random() % 32)); break;
                case 2: screen.eraseBack(); break;
                case 3: screen.lineEnd(); break;
                case 4:
                    // A clear comes about once in 180 steps; more often, the screen would seldom
                    // fill up enough to scroll.
                    if (random() % 20 == 0) screen.clear();
                    break;
                // Four of the nine choices write. Up to 89 printable characters is more than a row
                // holds, so wrapping is exercised as well.
                default: {
                    std::string text(random() % 90, ' ');
                    for (char& c : text) c = static_cast<char>(' ' + random() % 95);
                    screen.write(text);
                }
            }
        }
        present();
        expectTerminalShowsModel();
        if (HasFatalFailure()) return;
    }
}

TEST(WindowTooSmall, MessageNamesBothSizesAndAsksForALargerWindow) {
    EXPECT_EQ(WindowTooSmallMessage(60, 20),
              "ZENOVAR needs a window of at least 80 x 25 characters; this one is 60 x 20. Please enlarge it.");
}

// A window size and the rows expected from the top; the rows below them must be blank.
struct SmallWindow {
    int columns;
    int rows;
    std::vector<std::string> lines;
};

class WindowTooSmallOn : public ::testing::TestWithParam<SmallWindow> {};

// Whole words on each row, replacing whatever the terminal showed.
TEST_P(WindowTooSmallOn, MessageIsWrappedBetweenWords) {
    const SmallWindow& w = GetParam();
    TerminalEmulator terminal(w.columns, w.rows);
    terminal.feed("old text");
    terminal.feed(RenderWindowTooSmall(w.columns, w.rows));
    EXPECT_TRUE(terminal.faults().empty());
    for (int row = 1; row <= w.rows; ++row) {
        const std::string want = row <= static_cast<int>(w.lines.size()) ? w.lines[static_cast<std::size_t>(row - 1)] : "";
        EXPECT_EQ(terminal.rowTextTrimmed(row), want) << "row " << row;
    }
}

// In red ink the whole window is black, erased in the colour set, and every word red.
TEST_P(WindowTooSmallOn, InRedInkEveryCellIsBlackAndEveryWordRed) {
    const SmallWindow& w = GetParam();
    TerminalEmulator terminal(w.columns, w.rows);
    terminal.feed("old text");
    terminal.feed(RenderWindowTooSmall(w.columns, w.rows, ChartInk::Red));
    EXPECT_TRUE(terminal.faults().empty());
    for (int row = 1; row <= w.rows; ++row) {
        const std::string want = row <= static_cast<int>(w.lines.size()) ? w.lines[static_cast<std::size_t>(row - 1)] : "";
        EXPECT_EQ(terminal.rowTextTrimmed(row), want) << "row " << row;
        for (int column = 1; column <= w.columns; ++column) {
            const TerminalEmulator::Cell& cell = terminal.cell(row, column);
            EXPECT_EQ(cell.background, 40) << row << "," << column;
            if (cell.character != ' ') {
                EXPECT_EQ(cell.foreground, 31) << row << "," << column;
            }
        }
    }
    EXPECT_EQ(terminal.foreground(), 39) << "the colours are reset after the message";
}

// Each size falls short in at least one direction; 200 x 24 lacks only a row. At 79 columns the
// first sentence takes 75, so "Please" no longer fits. At 6 columns "e" and "it." would fit
// together, yet the word after a broken one starts a new row.
INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowTooSmallOn,
    ::testing::Values(
        SmallWindow{40, 10, {"ZENOVAR needs a window of at least 80 x", "25 characters; this one is 40 x 10.", "Please enlarge it."}},
        SmallWindow{79, 25, {"ZENOVAR needs a window of at least 80 x 25 characters; this one is 79 x 25.", "Please enlarge it."}},
        SmallWindow{200, 24, {"ZENOVAR needs a window of at least 80 x 25 characters; this one is 200 x 24. Please enlarge it."}},
        // A word longer than the window is left to the terminal's own wrapping.
        SmallWindow{6, 30, {"ZENOVA", "R", "needs", "a", "window", "of at", "least", "80 x", "25", "charac", "ters;", "this", "one is", "6 x", "30.", "Please", "enlarg", "e", "it."}}));

}  // namespace
}  // namespace zenovar
