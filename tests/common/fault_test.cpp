/*
 * Pins the text of a stop report as it lands on the screen, the four-digit hex form of a code
 * location, and that a raised fault carries message and location to its catch.
 */
#include "common/fault.hpp"

#include <gtest/gtest.h>

#include "platform/text_screen.hpp"

namespace zenovar {
namespace {

TEST(StopReport, MessageAtAddressThenAnEmptyLine) {
    TextScreen screen;
    screen.write("Enter Option: ? 12");
    // The prompt leaves the cursor in row 1, so the report must begin a new row itself; its empty
    // row 3 then puts the cursor at row 4.
    WriteStopReport(screen, "STOP", CodeLocation{0x0103, 0x0C});
    EXPECT_EQ(screen.rowTextTrimmed(1), "Enter Option: ? 12");
    EXPECT_EQ(screen.rowTextTrimmed(2), "STOP at address 0103:000C");
    EXPECT_EQ(screen.rowTextTrimmed(3), "");
    EXPECT_EQ(screen.cursorRow(), 4);
    EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(StopReport, LocationsAreFourUpperCaseHexDigitsEach) {
    EXPECT_EQ(CodeLocationText({0x0401, 0x00AB}), "0401:00AB");
    EXPECT_EQ(CodeLocationText({0xFFFF, 0}), "FFFF:0000");
    const FatalFault fault("File not found", {0x0401, 1});
    EXPECT_STREQ(fault.what(), "File not found");
    EXPECT_EQ(CodeLocationText(fault.where()), "0401:0001");
}

TEST(RaiseFault, ThrowsTheFaultWithItsMessageAndLocation) {
    try {
        RaiseFault("Out of Paper", {0x0201, 2});
        ADD_FAILURE() << "no fault raised";
    } catch (const FatalFault& fault) {
        EXPECT_STREQ(fault.what(), "Out of Paper");
        EXPECT_EQ(CodeLocationText(fault.where()), "0201:0002");
    }
}

}  // namespace
}  // namespace zenovar
