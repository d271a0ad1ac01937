/*
 * Runs the program through RunAndReport and checks what each way of ending returns as exit status
 * and, except for the signal, leaves on the screen. Typed text drives leaving by the menu, Ctrl-C
 * and running out of keys; faults, other exceptions and signals come from keyboards that throw in
 * waitKey, each given to a Program that shares the fixture's display.
 */
#include "dialogue/program_loop.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <new>

#include "common/fault.hpp"
#include "terminal/locations.hpp"
#include "platform/leaving.hpp"
#include "tests/support/program_fixture.hpp"

namespace zenovar {
namespace {

using testing::ProgramFixture;

class ProgramLoop : public ProgramFixture {};

TEST_F(ProgramLoop, TitleThenAFullEntryThenTheMenuUntilLeft) {
    // The space dismisses the title and the answers run from the year to the horizon, where "s" is
    // stored as "S"; the final 12 leaves from the menu.
    keyboard.type(" ").type("1985\n3\n1\n22\n80\n40\ns\n2\n").line("0").line("12");
    EXPECT_EQ(RunAndReport(program), exit_status::Left);
    EXPECT_EQ(keyboard.remaining(), 0u);
    EXPECT_EQ(program.parameters.horizon, "S");
    EXPECT_EQ(program.bodies.slots[SunSlot].name, "Sun");
    EXPECT_EQ(row(21), "Enter Option: ? 12");
    EXPECT_EQ(row(23), "STOP at address 0103:000C");
}

TEST_F(ProgramLoop, BreakDuringAReadWritesBreakOnANewLine) {
    keyboard.type(" ").type("19\x03");
    EXPECT_EQ(RunAndReport(program), exit_status::Break);
    // The break finds the cursor behind "19" on row 5, so the message needs a line end first: it
    // lands on row 6 and the cursor ends on row 7.
    EXPECT_EQ(row(5), "Year (1975-2000): ? 19");
    EXPECT_EQ(row(6), "*Break*");
    EXPECT_EQ(screen.cursorRow(), 7);
}

TEST_F(ProgramLoop, BreakAtTheStartOfALineTakesNoExtraRow) {
    keyboard.type("\x03");  // at the title, the cursor waits at the start of row 24
    EXPECT_EQ(RunAndReport(program), exit_status::Break);
    EXPECT_EQ(row(23), "Press any key to begin . . .");
    EXPECT_EQ(row(24), "*Break*");
}

TEST_F(ProgramLoop, EndOfInputEndsQuietly) {
    keyboard.type(" 1985\n");
    EXPECT_EQ(RunAndReport(program), exit_status::EndOfInput);
    EXPECT_EQ(row(6), "Month (1-12): ?");
}

// A keyboard that fails the way a device does.
class FailingKeyboard : public Keyboard {
public:
    std::optional<Key> poll() override { return std::nullopt; }
    Key waitKey() override { throw FatalFault("Device Fault", {modules::Terminal, 2}); }
};

class SignalledKeyboard : public Keyboard {
public:
    std::optional<Key> poll() override { return std::nullopt; }
    Key waitKey() override { throw SignalRequest{SIGTERM}; }
};

TEST_F(ProgramLoop, AFatalFaultIsReportedOverTheScreenAsItStands) {
    FailingKeyboard failing;
    Program failingProgram{Platform{display, failing, bell, pause, printer}};
    EXPECT_EQ(RunAndReport(failingProgram), exit_status::FatalFault);
    // from row 24 the report's line ends scroll the title up by two rows
    EXPECT_EQ(row(21), "Press any key to begin . . .");
    EXPECT_EQ(row(22), "");
    // The prompt stood on row 23 and the report went out on row 25; scrolling by two leaves them
    // on 21 and 23. The address joins the fault's module and number, here 0501 for
    // modules::Terminal and 0002 for 2.
    EXPECT_EQ(row(23), "Device Fault at address 0501:0002");
    EXPECT_EQ(row(24), "");
    EXPECT_EQ(screen.cursorRow(), 25);
}

// A failure no device caused, such as memory running out.
class ExhaustedKeyboard : public Keyboard {
public:
    std::optional<Key> poll() override { return std::nullopt; }
    Key waitKey() override { throw std::bad_alloc(); }
};

TEST_F(ProgramLoop, AnUnforeseenFailureEndsInTheSameReportForm) {
    ExhaustedKeyboard exhausted;
    Program exhaustedProgram{Platform{display, exhausted, bell, pause, printer}};
    EXPECT_EQ(RunAndReport(exhaustedProgram), exit_status::FatalFault);
    EXPECT_EQ(row(21), "Press any key to begin . . .");
    // A bad_alloc carries no module or number of its own, so the report uses a general text and
    // the number FFFF.
    EXPECT_EQ(row(23), "Internal Error at address 0103:FFFF");
    EXPECT_EQ(row(24), "");
}

TEST_F(ProgramLoop, ATerminationSignalGivesItsExitStatus) {
    SignalledKeyboard signalled;
    Program signalledProgram{Platform{display, signalled, bell, pause, printer}};
    EXPECT_EQ(RunAndReport(signalledProgram), exit_status::SignalBase + SIGTERM);
}

}  // namespace
}  // namespace zenovar
