#include "platform/text_console.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/leaving.hpp"
#include "tests/support/scripted_keyboard.hpp"

namespace zenovar {
namespace {

using testing::CountingBell;
using testing::ScriptedKeyboard;

// Members are initialised in declaration order, so the console comes after the three objects it is
// built from.
struct ConsoleFixture : ::testing::Test {
    TextScreen screen;
    ScriptedKeyboard keyboard;
    CountingBell bell;
    TextConsole console{screen, keyboard, bell};
};

TEST_F(ConsoleFixture, ReadEchoesInTheCurrentColourAndEndsOnTheNextRow) {
    screen.selectColour(14);
    keyboard.line("1985");
    EXPECT_EQ(console.readLine("Year"), "1985");
    EXPECT_EQ(screen.rowTextTrimmed(1), "Year? 1985");
    // "Year? " fills columns 1 to 6, so the first echoed digit is in column 7.
    EXPECT_EQ(screen.cell(1, 7).colour, 14);
    EXPECT_EQ(screen.cursorRow(), 2);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(ConsoleFixture, BackspaceErasesTheCharacterBeforeTheCursor) {
    // Two backspaces cut "19x" to "1", and "85" makes it "185". Of the next seven, three empty the
    // line and four find nothing to erase, leaving the prompt intact.
    keyboard.type("19x\b\b85\b\b\b\b\b\b\b2000\n");
    EXPECT_EQ(console.readLine(), "2000");
    EXPECT_EQ(screen.rowTextTrimmed(1), "? 2000");
}

TEST_F(ConsoleFixture, ControlAndExtendedKeysAreNeverEchoed) {
    // Tab and 0x7f go in through press() because type() would turn them into extended keys, as it
    // does 0x1b.
    keyboard.type("1\x1b").press(Key::Char('\t')).press(Key::Char('\x7f')).type("2\n");
    EXPECT_EQ(console.readLine(), "12");
    EXPECT_EQ(screen.rowTextTrimmed(1), "? 12");
}

// The screen holds printable ASCII only: a key above 127 (a PC's accented letter, a byte of
// UTF-8) is taken and never echoed, so no front end needs a table of the PC's high characters.
TEST_F(ConsoleFixture, KeysAbove127AreNeverEchoed) {
    keyboard.type("1").press(Key::Char('\x80')).press(Key::Char('\xE9')).press(Key::Char('\xFF')).type("2\n");
    EXPECT_EQ(console.readLine(), "12");
    EXPECT_EQ(screen.rowTextTrimmed(1), "? 12");
}

// A line typed ahead shows as its keys typed would: the prompt, "? ", the line, the next row.
TEST_F(ConsoleFixture, ALineTypedAheadShowsAsTypedAndWaitsForNoKey) {
    screen.selectColour(14);
    EXPECT_EQ(console.typedLine("       enter file name:", "MYSTARS.DAT"), "MYSTARS.DAT");
    EXPECT_EQ(screen.rowTextTrimmed(1), "       enter file name:? MYSTARS.DAT");
    EXPECT_EQ(screen.cell(1, 34).colour, 14);
    EXPECT_EQ(screen.cursorRow(), 2);
    EXPECT_EQ(screen.cursorColumn(), 1);
    EXPECT_EQ(bell.rings, 0);
}

// What no key types is left out, and past 255 characters nothing more is taken, as typing would.
TEST_F(ConsoleFixture, ALineTypedAheadTakesWhatTheKeysWould) {
    EXPECT_EQ(console.typedLine({}, "1\t9\xC3\xA9" "8\x7F" "5"), "1985");
    EXPECT_EQ(screen.rowTextTrimmed(1), "? 1985");
    EXPECT_EQ(console.typedLine({}, std::string(300, '7')), std::string(255, '7'));
}

TEST_F(ConsoleFixture, TheTwoHundredFiftySixthKeyRingsTheBell) {
    keyboard.type(std::string(300, '7')).type("\n");
    const std::string line = console.readLine();
    EXPECT_EQ(line, std::string(255, '7'));
    EXPECT_EQ(bell.rings, 45);
    // "? " and 255 characters wrap over four rows
    EXPECT_EQ(screen.rowText(1), "? " + std::string(78, '7'));
    // Prompt and digits take 257 cells: three full rows of 80, then 17 on row 4.
    EXPECT_EQ(screen.rowTextTrimmed(4), std::string(257 - 240, '7'));
    EXPECT_EQ(screen.cursorRow(), 5);
}

TEST_F(ConsoleFixture, BreakAndEndOfInputLeaveTheRead) {
    keyboard.type("12\x03");
    EXPECT_THROW(console.readLine(), BreakRequest);
    // The first read used up its keys through Break, so this one runs out after "12" without an
    // Enter.
    keyboard.type("12");
    EXPECT_THROW(console.readLine(), EndOfInput);
}

TEST_F(ConsoleFixture, WaitForKeyTakesExactlyOneKey) {
    keyboard.press(Key::Of(Key::Kind::Other)).type("a");
    WaitForKey(keyboard);
    EXPECT_EQ(keyboard.remaining(), 1u);
    keyboard.type("\x03");
    WaitForKey(keyboard);
    EXPECT_THROW(WaitForKey(keyboard), BreakRequest);
}

}  // namespace
}  // namespace zenovar
