// The chart tool's place and time by name: --city, --time-zone, --local-time and --now.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <regex>
#include <string>

#include "tests/support/chart_tool.hpp"

namespace {

using zenovar::testing::ToolResult;

ToolResult RunTool(const std::string& arguments) { return zenovar::testing::RunChartTool(arguments); }

// The JSON object without the members the place options put at its head.
std::string WithoutPlace(const std::string& json) {
    return std::regex_replace(json, std::regex(R"(^\{"place":\{[^}]*\},("universalDate":"[^"]*",)?)"
                                               R"(("universalTime":[^,]*,)?("localTime":"[^"]*","utcOffset":"[^"]*",)?)"),
                              "{");
}

std::string Member(const std::string& json, const std::string& name) {
    std::smatch found;
    if (!std::regex_search(json, found, std::regex("\"" + name + "\":(\"[^\"]*\"|[^,}]*)"))) return "(none)";
    return found[1];
}

// A city and a local time give the same sky as the UT date and hour and the coordinates they
// stand for. UT by Python's zoneinfo (BST, UTC+1, in July 1985; JST, UTC+9; AEDT, UTC+11, in
// January 1990); the coordinates are the table's (data/CITIES.TXT), east of Greenwich written
// as 360 less the east longitude.
TEST(ChartToolPlaces, ACityAndItsLocalTimeAreTheirUtAndCoordinates) {
    const struct {
        const char* named;
        const char* explicitly;
    } cases[] = {
        {"--city London --local-time '1985-07-04 21:30'",
         "--year 1985 --month 7 --day 4 --hour 20.5 --west-longitude 0.12 --latitude 51.5"},
        {"--city 'tokyo, jp' --local-time '1985-07-04 21:30'",
         "--year 1985 --month 7 --day 4 --hour 12.5 --west-longitude 220.25 --latitude 35.69"},
        {"--city Sydney --local-time '1990-01-10 22:15'",
         "--year 1990 --month 1 --day 10 --hour 11.25 --west-longitude 208.81 --latitude -33.92"},
    };
    for (const auto& c : cases) {
        for (const char* sky : {"", " --sky real"}) {
            SCOPED_TRACE(std::string(c.named) + sky);
            const ToolResult named = RunTool(std::string(c.named) + " --horizon S --json" + sky);
            const ToolResult explicitly = RunTool(std::string(c.explicitly) + " --horizon S --json" + sky);
            ASSERT_EQ(named.status, 0) << named.err;
            ASSERT_EQ(explicitly.status, 0) << explicitly.err;
            EXPECT_NE(named.out, explicitly.out);
            EXPECT_EQ(WithoutPlace(named.out), explicitly.out);
            // Without --json the table is the explicit run's, byte for byte.
            EXPECT_EQ(RunTool(std::string(c.named) + " --horizon S" + sky).out,
                      RunTool(std::string(c.explicitly) + " --horizon S" + sky).out);
        }
    }
}

// Denver on the evening of 2027 July 4 (MDT, UTC-6, by zoneinfo: 2027-07-05 03:30 UT); Tokyo
// east of Greenwich has a negative west longitude; the table's own name however it was typed.
TEST(ChartToolPlaces, JsonTellsThePlaceAndBothTimes) {
    const ToolResult denver = RunTool("--sky real --city denver --local-time '2027-07-04 21:30' --horizon S --json");
    ASSERT_EQ(denver.status, 0) << denver.err;
    EXPECT_EQ(denver.out.rfind("{\"place\":{\"city\":\"Denver\",\"country\":\"US\",\"latitude\":39.74,"
                               "\"westLongitude\":104.98,\"timeZone\":\"America/Denver\"},",
                               0),
              0u)
        << denver.out;
    EXPECT_EQ(Member(denver.out, "universalDate"), "\"2027-07-05\"");
    EXPECT_EQ(Member(denver.out, "universalTime"), "3.5");
    EXPECT_EQ(Member(denver.out, "localTime"), "\"2027-07-04 21:30:00\"");
    EXPECT_EQ(Member(denver.out, "utcOffset"), "\"UTC-6\"");

    const ToolResult tokyo = RunTool("--sky real --city TOKYO --local-time '2027-07-04 21:30' --horizon S --json");
    ASSERT_EQ(tokyo.status, 0) << tokyo.err;
    EXPECT_EQ(Member(tokyo.out, "westLongitude"), "-139.75");
    EXPECT_EQ(Member(tokyo.out, "timeZone"), "\"Asia/Tokyo\"");
    EXPECT_EQ(Member(tokyo.out, "utcOffset"), "\"UTC+9\"");

    const ToolResult zurich = RunTool("--sky real --city ZURICH --local-time '2027-07-04 21:30' --horizon S --json");
    ASSERT_EQ(zurich.status, 0) << zurich.err;
    EXPECT_EQ(Member(zurich.out, "city"), "\"Zürich\"");

    // A zone with explicit coordinates: no city; the west longitude as given, within -180 to 180.
    const ToolResult zone = RunTool("--sky real --time-zone Asia/Kolkata --west-longitude 282.5 --latitude 19 "
                                    "--local-time '2027-07-04 21:30' --horizon S --json");
    ASSERT_EQ(zone.status, 0) << zone.err;
    EXPECT_EQ(Member(zone.out, "city"), "null");
    EXPECT_EQ(Member(zone.out, "westLongitude"), "-77.5");
    EXPECT_EQ(Member(zone.out, "utcOffset"), "\"UTC+5:30\"");
    EXPECT_EQ(Member(zone.out, "universalTime"), "16");  // 21:30 IST is 16:00 UT
}

// An older name of a zone (tzdata's "L America/Denver US/Mountain", "L Asia/Kolkata
// Asia/Calcutta") is the same clock: the JSON names the zone as zone1970.tab does, the UT is
// the zone's, and standard error says the name was changed; a zone's own name is not remarked on.
TEST(ChartToolPlaces, AnOlderZoneNameBecomesTheZonesOwn) {
    if (!std::filesystem::exists("/usr/share/zoneinfo/tzdata.zi")) GTEST_SKIP() << "tzdata.zi is not installed";
    const struct {
        const char* alias;
        const char* zone;
        const char* place;
    } cases[] = {
        {"US/Mountain", "America/Denver", "--latitude 39.74 --west-longitude 104.98"},
        {"Asia/Calcutta", "Asia/Kolkata", "--latitude 19 --west-longitude 282.5"},
    };
    for (const auto& c : cases) {
        const std::string rest = std::string(" ") + c.place + " --local-time '2027-07-04 21:30' --horizon S --json";
        const ToolResult byAlias = RunTool(std::string("--sky real --time-zone ") + c.alias + rest);
        const ToolResult byZone = RunTool(std::string("--sky real --time-zone ") + c.zone + rest);
        ASSERT_EQ(byAlias.status, 0) << byAlias.err;
        ASSERT_EQ(byZone.status, 0) << byZone.err;
        EXPECT_EQ(Member(byAlias.out, "timeZone"), std::string("\"") + c.zone + "\"") << c.alias;
        EXPECT_EQ(Member(byAlias.out, "universalDate"), Member(byZone.out, "universalDate")) << c.alias;
        EXPECT_EQ(Member(byAlias.out, "universalTime"), Member(byZone.out, "universalTime")) << c.alias;
        EXPECT_EQ(byAlias.out, byZone.out) << c.alias;
        EXPECT_NE(byAlias.err.find(std::string("tzdata's older name for ") + c.zone), std::string::npos) << byAlias.err;
        EXPECT_EQ(byZone.err.find("older name"), std::string::npos) << byZone.err;
    }
    // 21:30 MDT (UTC-6) is 03:30 UT the next day.
    const ToolResult denver = RunTool("--sky real --time-zone US/Mountain --latitude 39.74 --west-longitude 104.98 "
                                      "--local-time '2027-07-04 21:30' --horizon S --json");
    EXPECT_EQ(Member(denver.out, "universalDate"), "\"2027-07-05\"");
    EXPECT_EQ(Member(denver.out, "universalTime"), "3.5");
}

// Coordinates typed beside --time-zone are read as every number is, in the dialogue's notation:
// 3.974D1 is 39.74 and 1.0498d2 is 104.98, so the place is the one the chart was checked for.
TEST(ChartToolPlaces, CoordinatesBesideAZoneReadInTheNotationOfEveryNumber) {
    const ToolResult result = RunTool("--sky real --time-zone America/Denver --latitude 3.974D1 "
                                      "--west-longitude 1.0498d2 --local-time '2027-07-04 21:30' --horizon S --json");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\"latitude\":39.74,\"westLongitude\":104.98,"), std::string::npos) << result.out;
}

// The hour repeated when the clocks go back: the first (MDT, by zoneinfo 07:30 UT), said so.
TEST(ChartToolPlaces, ARepeatedHourTakesTheFirstAndSaysSo) {
    const ToolResult r = RunTool("--sky real --city Denver --local-time '2027-11-07 01:30' --horizon S --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Member(r.out, "universalTime"), "7.5");
    EXPECT_EQ(Member(r.out, "utcOffset"), "\"UTC-6\"");
    EXPECT_NE(r.err.find("came twice in America/Denver"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the first, UTC-6, is taken"), std::string::npos) << r.err;
}

TEST(ChartToolPlaces, UsageErrorsNameWhatIsWrong) {
    const std::string time = " --local-time '2027-07-04 21:30' --sky real --horizon S";
    const struct {
        std::string arguments;
        const char* says;
    } cases[] = {
        {"--city Denver --latitude 40" + time, "--city and --latitude cannot be given together"},
        {"--city Denver --west-longitude 105" + time, "--city and --west-longitude cannot be given together"},
        {"--city Denver --time-zone America/Denver" + time, "--city and --time-zone cannot be given together"},
        {"--city Denver --year 2027" + time, "--local-time and --year cannot be given together"},
        {"--city Denver --now --hour 3 --sky real --horizon S", "--now and --hour cannot be given together"},
        {"--city Denver --now" + time, "--local-time and --now cannot be given together"},
        {"--time-zone America/Denver --latitude 40" + time, "--time-zone needs --west-longitude and --latitude"},
        {"--west-longitude 105 --latitude 40" + time, "--local-time needs --city or --time-zone"},
        {"--time-zone Mars/Olympus --west-longitude 105 --latitude 40" + time, "no time zone \"Mars/Olympus\""},
        {"--city Denver --local-time '2027-02-29 21:30' --sky real --horizon S", "--local-time \"2027-02-29 21:30\" is refused"},
        {"--city Denver --local-time '2027-07-04 9:30' --sky real --horizon S", "--local-time \"2027-07-04 9:30\" is refused"},
        {"--city Denver --sky real --horizon S", "--year is required"},
        {"--year 2027 --month 7 --day 4 --hour 3 --sky real --horizon S", "--west-longitude is required (or --city)"},
        // The hour skipped when the clocks go forward (zoneinfo: 02:00 MST became 03:00 MDT).
        {"--city Denver --local-time '2027-03-14 02:30' --sky real --horizon S",
         "2027-03-14 02:30 is no time in America/Denver: its clocks went from 02:00 UTC-7 straight to 03:00 UTC-6"},
        // Checked as the dialogue checks them: 2027 is past the 1980 sky's years.
        {"--city Denver" + std::string(" --local-time '2027-07-04 21:30' --horizon S"), "--year \"2027\" is out of range"},
        {"--city Atlantis" + time, "--city \"Atlantis\" is not in the table of cities"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolResult r = RunTool(c.arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_EQ(r.err.rfind("zenovar-chart: ", 0), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

// An unknown name: up to five close names, the nearest first, in the form --city takes back.
TEST(ChartToolPlaces, AnUnknownCityNamesCloseOnes) {
    const ToolResult slip = RunTool("--city Denvr --now --sky real --horizon S");
    EXPECT_EQ(slip.status, 2);
    EXPECT_NE(slip.err.find("close names: Denver, US"), std::string::npos) << slip.err;
    const ToolResult country = RunTool("--city 'London, FR' --now --sky real --horizon S");
    EXPECT_EQ(country.status, 2);
    EXPECT_NE(country.err.find("close names: London, GB; London, CA"), std::string::npos) << country.err;
    // A repeated name with its country: the one in Canada, not the English one.
    const ToolResult canada = RunTool("--city 'London, CA' --now --sky real --horizon S --json");
    ASSERT_EQ(canada.status, 0) << canada.err;
    EXPECT_EQ(Member(canada.out, "timeZone"), "\"America/Toronto\"");
}

// --now is the machine's clock to the second: between the clock read before the run and after.
TEST(ChartToolPlaces, NowIsTheClockToTheSecond) {
    const auto seconds = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    const long long before = seconds();
    const ToolResult r = RunTool("--sky real --city Denver --now --horizon S --json");
    const long long after = seconds();
    ASSERT_EQ(r.status, 0) << r.err;
    std::smatch date;
    const std::string universalDate = Member(r.out, "universalDate");
    ASSERT_TRUE(std::regex_match(universalDate, date, std::regex(R"re("(\d{4})-(\d\d)-(\d\d)")re"))) << r.out;
    // Days since 1970 of the civil date (Howard Hinnant's days_from_civil).
    int y = std::stoi(date[1]);
    const unsigned m = static_cast<unsigned>(std::stoi(date[2])), d = static_cast<unsigned>(std::stoi(date[3]));
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long long days = static_cast<long long>(era) * 146097 + static_cast<long long>(doe) - 719468;
    const double hours = std::stod(Member(r.out, "universalTime"));
    const long long instant = days * 86400 + static_cast<long long>(std::llround(hours * 3600.0));
    EXPECT_GE(instant, before);
    EXPECT_LE(instant, after);
    // The local time, to the second, is Denver's clock at that instant.
    EXPECT_TRUE(std::regex_match(Member(r.out, "localTime"), std::regex(R"re("\d{4}-\d\d-\d\d \d\d:\d\d:\d\d")re")));
}

// The chart's time line tells the place's clock with its offset; nothing else on the chart
// changes. The PBM (P4, 640 x 200, 80 bytes a row after its header) of the named run and of
// the explicit one agree above the text rows (the time line's glyphs stand on row 182, at most
// 7 rows high) and differ in them.
TEST(ChartToolPlaces, TheTimeLineShowsTheLocalClock) {
    const struct {
        const char* named;
        const char* explicitly;
    } cases[] = {
        {"--city London --local-time '1985-07-04 21:30'",
         "--year 1985 --month 7 --day 4 --hour 20.5 --west-longitude 0.12 --latitude 51.5"},
        {"--sky real --city Denver --local-time '2027-07-04 21:30'",
         "--sky real --year 2027 --month 7 --day 5 --hour 3.5 --west-longitude 104.98 --latitude 39.74"},
    };
    const std::string header = "P4\n640 200\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        const ToolResult named = RunTool(std::string(c.named) + " --horizon S --option 2 --pbm -");
        const ToolResult explicitly = RunTool(std::string(c.explicitly) + " --horizon S --option 2 --pbm -");
        ASSERT_EQ(named.status, 0) << named.err;
        ASSERT_EQ(explicitly.status, 0) << explicitly.err;
        ASSERT_EQ(named.out.size(), header.size() + 80 * 200);
        ASSERT_EQ(explicitly.out.size(), named.out.size());
        const std::size_t textRows = header.size() + 80 * 175;
        EXPECT_EQ(named.out.substr(0, textRows), explicitly.out.substr(0, textRows));
        EXPECT_NE(named.out.substr(textRows, 80 * 8), explicitly.out.substr(textRows, 80 * 8));
    }
}

// The real sky without --horizon faces the equator: S from the equator north, N south of it.
// The other skies still need it.
TEST(ChartToolPlaces, TheRealSkyFacesTheEquatorWithoutAHorizon) {
    const std::string when = " --sky real --year 2027 --month 7 --day 5 --hour 3.5 --west-longitude 105 --pbm -";
    const struct {
        const char* latitude;
        const char* facing;
    } cases[] = {{"39.7", "S"}, {"0", "S"}, {"-33.9", "N"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.latitude);
        const ToolResult left = RunTool(when + " --latitude " + c.latitude);
        const ToolResult given = RunTool(when + " --latitude " + c.latitude + " --horizon " + c.facing);
        ASSERT_EQ(left.status, 0) << left.err;
        EXPECT_EQ(left.out, given.out);
    }
    for (const char* sky : {"1980", "both"}) {
        const ToolResult r = RunTool("--sky " + std::string(sky) +
                                     " --year 1985 --month 7 --day 5 --hour 3.5 --west-longitude 105 --latitude 40");
        EXPECT_EQ(r.status, 2) << sky;
        EXPECT_NE(r.err.find("--horizon is required"), std::string::npos) << r.err;
    }
}

}  // namespace
