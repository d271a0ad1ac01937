// A night's positions as a table: each frame's table is the single chart's table for its
// instant, under a heading with its date and hour, the frames apart by one empty line.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/chart_tool.hpp"

namespace zenovar {
namespace {

using testing::ToolResult;

const std::string Place = " --west-longitude 80 --latitude 40 --horizon S";

std::string SingleTable(const std::string& date, const std::string& hour) {
    const ToolResult single = testing::RunChartTool(date + " --hour " + hour + Place);
    EXPECT_EQ(single.status, 0) << single.err;
    return single.out;
}

// Three frames 15 minutes apart from 22 h: the headings as the program writes a number (a
// blank where a positive number's sign goes), each table the tool's own for that hour.
TEST(ChartNightTable, FramesAreTheSingleTablesUnderTheirHeadingsOneEmptyLineApart) {
    const std::string date = "--year 1985 --month 3 --day 1";
    const ToolResult night = testing::RunChartTool(date + " --hour 22" + Place + " --frames 3 --every 15");
    ASSERT_EQ(night.status, 0) << night.err;
    const std::string expected = "frame 1: 1985-03-01 hour 22\n" + SingleTable(date, "22") + "\n" +
                                 "frame 2: 1985-03-01 hour 22.25\n" + SingleTable(date, "22.25") + "\n" +
                                 "frame 3: 1985-03-01 hour 22.5\n" + SingleTable(date, "22.5");
    EXPECT_EQ(night.out, expected);
}

// An hour below 0 (the dialogue takes down to -0.99) in the heading: "hour", a blank, then the
// number in the program's form, "-.5" (no zero before the point, as for ".75").
TEST(ChartNightTable, ANegativeHourIsWrittenApartFromItsWord) {
    const ToolResult night = testing::RunChartTool(
        "--year 1985 --month 3 --day 1 --hour -0.5" + Place + " --frames 2 --every 15");
    ASSERT_EQ(night.status, 0) << night.err;
    EXPECT_EQ(night.out.rfind("frame 1: 1985-03-01 hour -.5\n", 0), 0u) << night.out;
    // The next frame is 1985 February 28, 23.75 h: a quarter of an hour after 23.5 h there.
    EXPECT_NE(night.out.find("\n\nframe 2: 1985-02-28 hour 23.75\n"), std::string::npos) << night.out;
}

}  // namespace
}  // namespace zenovar
