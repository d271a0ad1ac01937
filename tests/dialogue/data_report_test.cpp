#include "dialogue/data_report.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/fault.hpp"
#include "tests/support/program_fixture.hpp"

namespace zenovar {
namespace {

using testing::ProgramFixture;

// A printed line put together by hand: each text starts at the column given (counted from 0),
// blanks before it; then the carriage return and line feed.
std::string Line(std::vector<std::pair<int, std::string>> items = {}) {
    std::string line;
    for (auto& [column, text] : items) {
        line.append(static_cast<std::size_t>(column) - line.size(), ' ');
        line += text;
    }
    return line + "\r\n";
}

class DataReport : public ProgramFixture {
protected:
    void SetUp() override {
        SetBodyNames(program.bodies);
        program.parameters.year = 1985.0f;
        program.parameters.month = 3.0f;
        program.parameters.day = 1.0f;
        program.parameters.hour = 22.0f;
        program.sky.localSiderealTime = 9.5f;
        // Values whose text is derived below by the number text rules: binary fractions
        // are exact, and the others round to the seven digits shown.
        set(SunSlot, 22.75f, -7.5f);
        set(MoonSlot, 0.01234567f, 0.0f);
        set(1, 1.5f, 12.25f);
        set(2, 23.96875f, -23.4375f);
        set(EarthSlot, 5.0f, 5.0f);  // never printed
        set(4, 0.0625f, -0.5f);
        set(5, 10.0f, 0.0000001f);
        set(6, 0.0f, 90.0f);
        set(7, 1234567.0f, -90.0f);
        set(8, 14.54321f, 0.1f);
        set(9, 12345678.0f, 0.00000001f);
    }
    void set(int slot, float rightAscension, float declination) {
        program.bodies.slots[static_cast<std::size_t>(slot)].rightAscension = rightAscension;
        program.bodies.slots[static_cast<std::size_t>(slot)].declination = declination;
    }

    // Derived by hand: names at column 0; each value in a 14-column zone, sign position
    // first, followed by one blank. A zone advance from a column that is a multiple of 14
    // moves a whole zone.
    const std::string expected =
        Line() + Line() + Line() +  //
        Line({{0, "ZENOVAR  Solar System Data Dump"}}) + Line() +
        // 1985, 3, 1, "   UT ", 22, "   LST", 9.5, each number with its sign blank
        Line({{0, " 1985 3 1   UT  22   LST 9.5"}}) + Line() +
        Line({{0, "Object    Right Ascension   Declination"}}) +  //
        Line({{0, std::string(40, '=')}}) +
        Line({{0, "Sun"}, {14, " 22.75 "}, {28, "-7.5 "}}) +
        // .01234567: digits 1234567, last digit at 10^-8, beyond fixed notation: exponent -2;
        // its 13 characters and the blank fill the zone, so the next zone is at 42.
        Line({{0, "Moon"}, {14, " 1.234567E-02 "}, {42, " 0 "}}) +  //
        Line() +                                                        //
        Line({{0, "Mercury"}, {14, " 1.5 "}, {28, " 12.25 "}}) +
        Line({{0, "Venus"}, {14, " 23.96875 "}, {28, "-23.4375 "}}) +  //
        Line() +
        // 1/16: digits 625, last at 10^-4: a point, one zero, the digits
        Line({{0, "Mars"}, {14, " .0625 "}, {28, "-.5 "}}) +
        // 10^-7: one digit at 10^-7, still fixed: a point, six zeros, 1
        Line({{0, "Jupiter"}, {14, " 10 "}, {28, " .0000001 "}}) +  //
        Line({{0, "Saturn"}, {14, " 0 "}, {28, " 90 "}}) +
        Line({{0, "Uranus"}, {14, " 1234567 "}, {28, "-90 "}}) +
        Line({{0, "Neptune"}, {14, " 14.54321 "}, {28, " .1 "}}) +
        // 12345678 rounds to 1234568 at 10^1: eight places, exponent 7; 10^-8 is beyond fixed
        Line({{0, "Pluto"}, {14, " 1.234568E+07 "}, {42, " 1E-08 "}}) +  //
        Line() + Line() + Line();
};

TEST_F(DataReport, TheTwentyFourLinesByteForByte) {
    const auto screenBefore = screen.revision();
    PrintDataReport(program);
    EXPECT_EQ(printer.received, expected);
    std::size_t lineEnds = 0;
    for (std::size_t at = 0; (at = printer.received.find("\r\n", at)) != std::string::npos; at += 2) ++lineEnds;
    EXPECT_EQ(lineEnds, 24u);
    EXPECT_EQ(printer.reportsBegun, 1);
    EXPECT_EQ(printer.reportsEnded, 1);
    EXPECT_EQ(screen.revision(), screenBefore) << "the report leaves the screen alone";
}

TEST_F(DataReport, PrintingTwiceGivesTheSameReportTwiceAndChangesNothing) {
    const BodyTable bodies = program.bodies;
    PrintDataReport(program);
    PrintDataReport(program);
    EXPECT_EQ(printer.received, expected + expected);
    for (int slot = FirstBodySlot; slot <= LastBodySlot; ++slot) {
        EXPECT_EQ(program.bodies.slots[static_cast<std::size_t>(slot)].rightAscension,
                  bodies.slots[static_cast<std::size_t>(slot)].rightAscension);
    }
}

TEST_F(DataReport, TheDateLineJoinsNegativeAndFractionalNumbersWithoutBlanks) {
    program.parameters.year = 1974.5f;
    program.parameters.hour = -0.5f;
    program.sky.localSiderealTime = 0.0f;
    PrintDataReport(program);
    EXPECT_NE(printer.received.find("\r\n 1974.5 3 1   UT -.5   LST 0\r\n"), std::string::npos);
}

// The printer refuses a character in the middle of the Moon's row: what went before stays
// printed, nothing after it is sent, and the printer is let go.
TEST_F(DataReport, AFaultStopsAtTheRefusedCharacter) {
    const std::size_t moonRow = expected.find("Moon");
    const std::size_t refused = moonRow + 20;
    printer.failAfter(refused, "Out of Paper");
    try {
        PrintDataReport(program);
        FAIL() << "no fault";
    } catch (const FatalFault& fault) {
        EXPECT_STREQ(fault.what(), "Out of Paper");
    }
    EXPECT_EQ(printer.received, expected.substr(0, refused));
    EXPECT_EQ(printer.reportsEnded, 1);
}

}  // namespace
}  // namespace zenovar
