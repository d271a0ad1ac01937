// The longitude as the documents explain it to a user: the sky is turned by the west longitude
// in whole hours, rounded down, so that every longitude counts as the multiple of 15 degrees
// at or below it. The expected sidereal times are the method's worked examples (1985 January
// 15, 2 h UT, 80 W: 4.6315 h; 1990 June 21, 12 h UT, -0.5: 6.9614 h), moved by the whole hours
// the rule gives.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tests/support/chart_tool.hpp"

namespace zenovar {
namespace {

struct LongitudeCase {
    const char* date;       // chart tool options for the date and hour
    const char* west;       // the west longitude as typed
    float siderealHours;    // the local sidereal time the chart must show
};

float ChartSiderealTime(const LongitudeCase& c) {
    const testing::ToolResult r = testing::RunChartTool(std::string(c.date) + " --west-longitude " + c.west +
                                                        " --latitude 40 --horizon S");
    EXPECT_EQ(r.status, 0) << r.err;
    std::smatch found;
    if (!std::regex_search(r.out, found, std::regex("LST ([-0-9.E]+)"))) {
        ADD_FAILURE() << "no LST in: " << r.out;
        return -100.0f;
    }
    return std::stof(found[1]);
}

TEST(DocumentedLongitude, EachLongitudeCountsAsTheMultipleOf15AtOrBelowIt) {
    const char* january = "--year 1985 --month 1 --day 15 --hour 2";
    const char* june = "--year 1990 --month 6 --day 21 --hour 12";
    const LongitudeCase cases[] = {
        // 80 W is the worked example; 75 and 89.9 count as 75 too, the whole 5 hours.
        {january, "80", 4.6315f},
        {january, "75", 4.6315f},
        {january, "89.9", 4.6315f},
        // 74.9 counts as 60 (4 hours), 90 as 90 (6 hours).
        {january, "74.9", 5.6315f},
        {january, "90", 3.6315f},
        // Half a degree east counts as 15 degrees east: one hour added (the worked example);
        // 345, the same 15 degrees east written as a west longitude, gives the same sky, and
        // Greenwich itself an hour less.
        {june, "-0.5", 6.9614f},
        {june, "345", 6.9614f},
        {june, "0", 5.9614f},
    };
    for (const LongitudeCase& c : cases)
        EXPECT_NEAR(ChartSiderealTime(c), c.siderealHours, 0.0002f) << c.date << " at west longitude " << c.west;
}

}  // namespace
}  // namespace zenovar
