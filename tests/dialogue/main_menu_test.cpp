/*
 * Drives ShowMainMenu with scripted keystrokes and checks the screen, the program's state, the
 * printer and the request returned. The script is queued first, then the menu runs until it
 * returns a request, throws a fault or finds the script used up while it waits for a key. That
 * last case is how a test stops at a menu or step that is still asking. Values planted as if by an
 * earlier chart show that the menu changes parameters without recomputing anything.
 */
#include "dialogue/main_menu.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/leaving.hpp"
#include "tests/support/march_1985.hpp"
#include "tests/support/program_fixture.hpp"

namespace zenovar {
namespace {

using testing::ProgramFixture;

// Entry r - 1 is screen row r, and the prompt follows on row 22. Once the screen has scrolled up
// by n rows, row r shows entry r - 1 + n, which the tests below use to measure scrolling.
const char* const MenuRows[] = {
    "Z E N O V A R  --  Planetarium Options:",
    "---------------------------------------",
    "",
    "1 = Change Year",
    "2 = Change Month",
    "3 = Change Date",
    "",
    "4 = Change Hour",
    "",
    "5 = Change Longitude",
    "6 = Change Latitude",
    "",
    "7 = Change Horizon",
    "",
    "8 = Change Plot Option",
    "",
    "9 = Print Solar System Data",
    "10 = Plot Sky",
    "11 = Enter All New Parameters",
    "12 = Exit to DOS",
    "",
};

class MainMenu : public ProgramFixture {
protected:
    void SetUp() override {
        // As the first full entry and chart would have left them.
        SetBodyNames(program.bodies);
        // The argument is the plot option. The numbers set below need not agree with this date:
        // they are marks that a recomputation would overwrite.
        program.parameters = testing::March1985Parameters(2.0f);
        program.bodies.slots[SunSlot].rightAscension = 22.75f;
        program.bodies.slots[MoonSlot].declination = -7.5f;
        program.sky.localSiderealTime = 9.5f;
        program.sky.daysSinceEpoch = 3712.0f;
        program.current.altitude = 12.0f;
    }

    // Runs the menu; nullopt when the script ran out while the menu still waited.
    std::optional<MenuRequest> run() {
        // Only the end of the script is turned into nullopt. A FatalFault passes through to the
        // test, which the printer fault test relies on.
        try {
            return ShowMainMenu(program);
        } catch (const EndOfInput&) {
            return std::nullopt;
        }
    }

    // Nothing the last chart computed has changed.
    void expectChartValuesKept() {
        EXPECT_EQ(program.bodies.slots[SunSlot].rightAscension, 22.75f);
        EXPECT_EQ(program.bodies.slots[MoonSlot].declination, -7.5f);
        EXPECT_EQ(program.sky.localSiderealTime, 9.5f);
        EXPECT_EQ(program.sky.daysSinceEpoch, 3712.0f);
        EXPECT_EQ(program.current.altitude, 12.0f);
    }

    // The menu as drawn afresh, with `answer` typed at its prompt.
    void expectFreshMenuWithAnswer(const std::string& answer) {
        for (int r = 1; r <= 21; ++r) EXPECT_EQ(row(r), MenuRows[r - 1]) << "row " << r;
        // The row is compared without trailing blanks, so with no answer the blank after the
        // question mark is not seen.
        EXPECT_EQ(row(22), "Enter Option: ?" + (answer.empty() ? "" : " " + answer));
    }
};

TEST_F(MainMenu, RowsColoursAndTheRead) {
    // Starting in graphics mode, as after a chart, proves that the menu itself switches back to
    // text.
    display.selectGraphicsMode();
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(display.mode(), ScreenMode::Text);
    expectFreshMenuWithAnswer("");
    EXPECT_EQ(colourOf(1, "Z E N O V A R"), 14);
    EXPECT_EQ(colourOf(2, "---"), 9);
    for (int r = 4; r <= 20; ++r) {
        // Empty rows have no text whose colour could be checked.
        if (*MenuRows[r - 1] != '\0') {
            EXPECT_EQ(screen.cell(r, 1).colour, 12) << "row " << r;
        }
    }
    EXPECT_EQ(colourOf(22, "Enter Option: "), 12);
    EXPECT_EQ(colourOf(22, "? "), 14);
    EXPECT_EQ(screen.cursorRow(), 22);
    // "Enter Option: " takes 14 columns and "? " two more, so typing starts in column 17.
    EXPECT_EQ(screen.cursorColumn(), 17);
    EXPECT_EQ(screen.colour(), 14);
}

// Every class of answer, each followed by 12 where the menu is shown again.
struct AnswerCase {
    const char* typed;
    std::optional<MenuRequest> result;  // of the menu, after the script's 12 if it is drawn again
    bool drawnAgain;
};

// Whole numbers from 1 to 11 choose an option. Other answers from 1 to 12 leave, so 1.5 does not
// count as option 1 and 11.5 does not count as 11. Below 1 or above 12 the menu is drawn again.
const AnswerCase AnswerCases[] = {
    {"12", MenuRequest::Leave, false},
    {"11.5", MenuRequest::Leave, false},
    {"1.5", MenuRequest::Leave, false},
    {"9.999", MenuRequest::Leave, false},
    {"1.2E1", MenuRequest::Leave, false},  // 12 in exponent form
    {" 12 ", MenuRequest::Leave, false},
    {"10", MenuRequest::NewChart, false},
    {"1E1", MenuRequest::NewChart, false},
    {"", MenuRequest::Leave, true},        // an empty answer reads as 0
    {"0", MenuRequest::Leave, true},
    {"-3", MenuRequest::Leave, true},
    {".999", MenuRequest::Leave, true},
    {"12.5", MenuRequest::Leave, true},
    {"13", MenuRequest::Leave, true},
    {"1E30", MenuRequest::Leave, true},
};

TEST_F(MainMenu, EveryClassOfAnswer) {
    for (const AnswerCase& answer : AnswerCases) {
        SCOPED_TRACE(std::string("answer '") + answer.typed + "'");
        // The extra 12 ends the run when the first answer only redraws the menu; otherwise it must
        // stay unread.
        keyboard.line(answer.typed).line("12");
        // Cleared for each case, so the 1 found afterwards was set by this run.
        program.parameters.changeOneFlag = 0.0f;
        EXPECT_EQ(run(), answer.result);
        EXPECT_EQ(program.parameters.changeOneFlag, 1.0f);
        if (answer.drawnAgain) {
            // Drawn again without a word, and then left by the 12.
            EXPECT_EQ(program.menuChoice, 12.0f);
            // Leaving scrolls the screen by one row, which puts the prompt on 21. A second prompt
            // left over from the first answer would show here as a different layout.
            EXPECT_EQ(row(21), "Enter Option: ? 12");
            EXPECT_EQ(row(1), MenuRows[1]);
        } else {
            // Three keystrokes: 1, 2 and the line end.
            EXPECT_EQ(keyboard.remaining(), 3u) << "the 12 is still waiting";
            // Drops the unread 12, which the next case would otherwise take as its first answer.
            // The assignment keeps the same keyboard object, so the program still reads from it.
            keyboard = {};
        }
        expectChartValuesKept();
        EXPECT_EQ(printer.reportsBegun, 0);
    }
}

TEST_F(MainMenu, LeavingWritesTheStopReportUnderTheMenu) {
    keyboard.line("12");
    EXPECT_EQ(run(), MenuRequest::Leave);
    // The answer's line end, one more, the report and an empty line scroll the menu up by one.
    for (int r = 1; r <= 20; ++r) EXPECT_EQ(row(r), MenuRows[r]) << "row " << r;
    EXPECT_EQ(row(21), "Enter Option: ? 12");
    EXPECT_EQ(row(22), "");
    // Counted without scrolling, the prompt is on row 22, the report on 24 and the cursor on 26,
    // one past the last row. One scroll brings them to 21, 23 and 25.
    EXPECT_EQ(row(23), "STOP at address 0103:000C");
    EXPECT_EQ(colourOf(23, "STOP"), 14);
    EXPECT_EQ(row(24), "");
    EXPECT_EQ(screen.cursorRow(), 25);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(MainMenu, TextThatIsNoNumberIsAskedAgainBelowWithoutRedrawing) {
    // The first line is no number at all; the second is one, but beyond the range, so it gets
    // "Overflow" before the same request to start again.
    keyboard.line("nine").line("1E39");
    program.parameters.changeOneFlag = 0.0f;
    EXPECT_EQ(run(), std::nullopt);
    EXPECT_EQ(program.parameters.changeOneFlag, 0.0f) << "no answer has been read yet";
    // The replies run on below the prompt and scroll the menu up by two rows.
    EXPECT_EQ(row(1), MenuRows[2]);
    EXPECT_EQ(row(20), "Enter Option: ? nine");
    EXPECT_EQ(row(21), "?Redo from start");
    EXPECT_EQ(row(22), "? 1E39");
    EXPECT_EQ(row(23), "Overflow");
    EXPECT_EQ(row(24), "?Redo from start");
    // The read waits again with a bare question mark; the full prompt is not repeated.
    EXPECT_EQ(row(25), "?");
}

// Options 1 to 8: the screen cleared, the one step asked, the menu again; nothing recomputed.
struct ChangeCase {
    // The option comes first, then the replies to its step, each ended by a line feed.
    const char* typed;
    void (*check)(const ObservingParameters&);
};

// Some scripts hold a refused reply first: month 0 is asked again and 7 taken, "West" is asked
// again and n stored as "N". Hour -0.5 and longitude 360.5 are taken although they lie outside the
// range the prompt names. Plot option 3 asks for a file name as well.
const ChangeCase ChangeCases[] = {
    {"1\n1990\n", [](const ObservingParameters& p) { EXPECT_EQ(p.year, 1990.0f); }},
    {"2\n0\n7\n", [](const ObservingParameters& p) { EXPECT_EQ(p.month, 7.0f); }},
    {"3\n31\n", [](const ObservingParameters& p) { EXPECT_EQ(p.day, 31.0f); }},
    {"4\n-0.5\n", [](const ObservingParameters& p) { EXPECT_EQ(p.hour, -0.5f); }},
    {"5\n360.5\n", [](const ObservingParameters& p) { EXPECT_EQ(p.westLongitude, 360.5f); }},
    {"6\n-33.9\n", [](const ObservingParameters& p) { EXPECT_EQ(p.latitude, -33.9f); }},
    {"7\nWest\nn\n", [](const ObservingParameters& p) { EXPECT_EQ(p.horizon, "N"); }},
    {"8\n3\nMY.OBJ\n", [](const ObservingParameters& p) {
         EXPECT_EQ(p.plotOption, 3.0f);
         EXPECT_EQ(p.objectFileName, "MY.OBJ");
     }},
};

TEST_F(MainMenu, OptionsOneToEightChangeOneValueAndComeBack) {
    for (const ChangeCase& change : ChangeCases) {
        SCOPED_TRACE(change.typed);
        keyboard.type(change.typed);
        // The step returns to the menu, where the script runs out. The parameters are not reset
        // between cases, so the changes add up.
        EXPECT_EQ(run(), std::nullopt);
        change.check(program.parameters);
        EXPECT_EQ(program.parameters.changeOneFlag, 1.0f);
        expectFreshMenuWithAnswer("");
        expectChartValuesKept();
    }
}

// Each of the options 1 to 8 clears the menu away and begins its step at the top, with the
// step's own leading empty line where it has one; the read waits on the last row shown.
struct ClearedStartCase {
    const char* option;
    // Expected text from row 1 down; rows beyond the list must be empty.
    std::vector<const char*> rows;
};

TEST_F(MainMenu, OptionsOneToEightStartTheirStepAtTheTopOfAClearedScreen) {
    const ClearedStartCase cases[] = {
        {"1", {"", "note that date and time are in Universal Time", "", "Year (1975-2000): ?"}},
        {"2", {"Month (1-12): ?"}},
        {"3", {"Day (1-31): ?"}},
        {"4", {"", "Hour (0-24): ?"}},
        {"5", {"", "West Longitude (0-360): ?"}},
        {"6", {"Latitude (+90--90): ?"}},
        {"7", {"", "HORIZON (N-E-S-W):?"}},
        {"8", {"Choose Option:", "   1 = Solar System Only", "   2 = Solar System and Stars",
               "   3 = Also plot objects from File", "   Enter Option: ?"}},
    };
    for (const ClearedStartCase& c : cases) {
        SCOPED_TRACE(std::string("option ") + c.option);
        keyboard.line(c.option);
        EXPECT_EQ(run(), std::nullopt);  // the script ends at the step's read
        for (int r = 1; r <= ScreenRows; ++r) {
            const std::size_t i = static_cast<std::size_t>(r - 1);
            // Checking the rows after the step's text as well proves that nothing of the longer
            // menu is left.
            EXPECT_EQ(row(r), i < c.rows.size() ? c.rows[i] : "") << "row " << r;
        }
        EXPECT_EQ(screen.cursorRow(), static_cast<int>(c.rows.size()));
    }
}

TEST_F(MainMenu, ARefusedYearLeadsThroughAFullEntryToANewChart) {
    // 2001 lies outside 1975-2000. The eight replies after it answer a whole entry, from the year
    // to the plot option.
    keyboard.line("1").line("2001").type("1980\n7\n27\n0\n0\n40\nw\n1\n");
    EXPECT_EQ(run(), MenuRequest::NewChart);
    // The menu sets the flag to 1 once an answer is read, so 0 here shows that the full entry has
    // cleared it again.
    EXPECT_EQ(program.parameters.changeOneFlag, 0.0f);
    EXPECT_EQ(program.parameters.year, 1980.0f);
    EXPECT_EQ(program.parameters.horizon, "W");
    // The entry's own screen is still up: the menu returns its request without being drawn again.
    EXPECT_EQ(row(1), "              Enter Parameters");
    EXPECT_EQ(row(20), "   Enter Option: ? 1");
    EXPECT_EQ(pause.pauses.size(), 1u);
    expectChartValuesKept();
}

TEST_F(MainMenu, OptionElevenIsAFullEntryAndThenANewChart) {
    // Nine replies here, because plot option 3 also asks for the object file's name.
    keyboard.line("11").type("1980\n7\n27\n0\n0\n40\nw\n3\nSTARS.TXT\n");
    EXPECT_EQ(run(), MenuRequest::NewChart);
    EXPECT_EQ(program.parameters.changeOneFlag, 0.0f);
    EXPECT_EQ(program.parameters.objectFileName, "STARS.TXT");
    EXPECT_EQ(row(1), "              Enter Parameters");
    expectChartValuesKept();
}

// Prints while the menu and the answer stay on the screen.
class WatchingPrinter : public testing::RecordingPrinter {
public:
    // Keeps a reference, so the screen must outlive the printer.
    explicit WatchingPrinter(const TextScreen& screen) : screen_(screen) {}
    std::string promptRowWhilePrinting;

protected:
    void openDevice() override {
        // Read before the base class opens the device, hence before any character is printed. A
        // later opening overwrites the text.
        promptRowWhilePrinting = screen_.rowTextTrimmed(22);
        RecordingPrinter::openDevice();
    }

private:
    const TextScreen& screen_;
};

TEST_F(MainMenu, OptionNinePrintsTheReportUnderTheMenuAndAgainTheSame) {
    WatchingPrinter watching(screen);
    // A second program on the fixture's screen and keyboard, differing in its printer. It starts
    // with its own state, so the prepared values are copied over for the report to show.
    Program withPrinter{Platform{display, keyboard, bell, pause, watching}};
    withPrinter.parameters = program.parameters;
    withPrinter.bodies = program.bodies;
    withPrinter.sky = program.sky;
    keyboard.line("9").line("9");
    // Called directly, since run() uses the fixture's program. The exception comes when the menu
    // asks for a third answer.
    EXPECT_THROW(ShowMainMenu(withPrinter), EndOfInput);
    EXPECT_EQ(watching.promptRowWhilePrinting, "Enter Option: ? 9");
    EXPECT_EQ(watching.reportsBegun, 2);
    EXPECT_EQ(watching.reportsEnded, 2);
    // An even length lets the text be cut in the middle; equal halves then mean that the second
    // report repeats the first.
    ASSERT_EQ(watching.received.size() % 2, 0u);
    const std::size_t half = watching.received.size() / 2;
    EXPECT_EQ(watching.received.substr(0, half), watching.received.substr(half));
    EXPECT_NE(watching.received.find(" 1985 3 1   UT  22   LST 9.5\r\n"), std::string::npos);
}

TEST_F(MainMenu, AReportAfterAChangedYearShowsTheNewYearWithTheOldSiderealTime) {
    keyboard.line("1").line("1999").line("9");
    EXPECT_EQ(run(), std::nullopt);
    // The year is read from the parameters at printing, but the sidereal time waits for the next
    // chart and is still 9.5.
    EXPECT_NE(printer.received.find("\r\n 1999 3 1   UT  22   LST 9.5\r\n"), std::string::npos);
    // "Sun" and 11 blanks fill the 14 columns of the first zone; the blank before 22.75 is the
    // place of its sign.
    EXPECT_NE(printer.received.find("\r\nSun" + std::string(11, ' ') + " 22.75 "), std::string::npos);
}

TEST_F(MainMenu, APrinterFaultEndsTheMenu) {
    printer.failAfter(10, "Device Timeout");
    keyboard.line("9").line("12");
    try {
        run();
        FAIL() << "no fault";
    } catch (const FatalFault& fault) {
        EXPECT_STREQ(fault.what(), "Device Timeout");
    }
    // The ten characters accepted before the fault stay printed, and the menu does not go on to
    // read the waiting 12 and its line end.
    EXPECT_EQ(printer.received.size(), 10u);
    EXPECT_EQ(keyboard.remaining(), 3u);
}

}  // namespace
}  // namespace zenovar
