/*
 * Calls StartUp on its own and checks what it leaves for the prompts that follow: the drawn title
 * screen with its colours and cursor, the named bodies with zero coordinates, and the unread keys.
 * StartUp waits for a key before it returns, so a test must supply one unless it expects
 * EndOfInput.
 */
#include "dialogue/start_up.hpp"

#include <gtest/gtest.h>

#include "platform/leaving.hpp"
#include "tests/support/program_fixture.hpp"

namespace zenovar {
namespace {

using testing::ProgramFixture;

class StartUpTest : public ProgramFixture {};

TEST_F(StartUpTest, TitleScreenPositionsAndColours) {
    keyboard.type("x");
    StartUp(program);

    // rowText keeps the blanks, so the whole width is checked: 9 blanks, 54 characters of title
    // and 17 blanks make 80 columns.
    EXPECT_EQ(screen.rowText(1).substr(9), "***  Z E N O V A R  --  the Planetarium Simulator  ***" + std::string(17, ' '));
    EXPECT_EQ(screen.rowText(1).substr(0, 9), std::string(9, ' '));
    EXPECT_EQ(screen.cell(1, 10).colour, 14);
    for (int r : {3, 4, 5}) {
        EXPECT_EQ(screen.rowText(r).substr(0, 29), std::string(29, ' ')) << r;
        EXPECT_NE(screen.cell(r, 30).character, ' ') << r;
        EXPECT_EQ(screen.cell(r, 30).colour, 12) << r;
    }
    EXPECT_EQ(screen.rowText(8).substr(0, 14), std::string(14, ' '));
    EXPECT_NE(screen.cell(8, 15).character, ' ');
    EXPECT_EQ(screen.cell(8, 15).colour, 12);
    // These 13 rows and the 12 checked for text elsewhere in this test make up all 25.
    for (int r : {2, 6, 7, 9, 10, 11, 12, 13, 19, 21, 22, 24, 25}) EXPECT_EQ(row(r), "") << r;
    for (int r = 14; r <= 18; ++r) {
        EXPECT_NE(screen.cell(r, 1).character, ' ') << r;
        EXPECT_EQ(screen.cell(r, 1).colour, 14) << r;
        EXPECT_LT(row(r).size(), 80u) << r;
    }
    EXPECT_EQ(row(20), "For help with the program refer to the file ZENOVAR.DOC.");
    EXPECT_EQ(screen.cell(20, 1).colour, 14);
    EXPECT_EQ(row(23), "Press any key to begin . . .");
    EXPECT_EQ(screen.cell(23, 1).colour, 29);  // blinking light magenta
    EXPECT_EQ(screen.cursorRow(), 24);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(screen.colour(), 29);
}

TEST_F(StartUpTest, NamesTheBodiesAndLeavesEveryCoordinateZero) {
    keyboard.type("x");
    StartUp(program);
    const char* names[] = {"Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn",
                           "Uranus", "Neptune", "Pluto", "Sun", "Moon"};
    for (int slot = FirstBodySlot; slot <= LastBodySlot; ++slot) {
        // The table starts at index 0 and the slots at 1, so slot 10 is compared with names[9],
        // "Sun".
        EXPECT_EQ(program.bodies.slots[slot].name, names[slot - 1]);
        EXPECT_EQ(program.bodies.slots[slot].rightAscension, 0.0f);
        EXPECT_EQ(program.bodies.slots[slot].declination, 0.0f);
    }
}

TEST_F(StartUpTest, AnExtendedKeyEndsTheWaitAndLeavesNothingBehind) {
    keyboard.press(Key::Of(Key::Kind::Other)).line("1985");
    StartUp(program);
    // Six keys were queued, the extended one, four digits and Enter; the title takes just the
    // first.
    EXPECT_EQ(keyboard.remaining(), 5u);  // the year's keys wait for the first prompt
}

// With nothing typed, the wait for a key throws, and StartUp lets the exception through to its
// caller.
TEST_F(StartUpTest, EndOfInputAtTheTitleLeaves) { EXPECT_THROW(StartUp(program), EndOfInput); }

}  // namespace
}  // namespace zenovar
