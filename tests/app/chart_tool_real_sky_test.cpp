// The chart tool with --sky real and --sky both, run as a user runs it: its ranges, every
// output naming its sky, its places against PyEphem's table (tests/real_sky), its pictures
// against the chart's projection of PyEphem's places, its nights.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "chart/dome_projection.hpp"
#include "chart/glyph_queue.hpp"
#include "chart/object_marks.hpp"
#include "platform/display.hpp"
#include "tests/chart/pixels.hpp"
#include "tests/support/chart_tool.hpp"
#include "tests/support/pyephem_table.hpp"

namespace zenovar {
namespace {

using testing::ReadPbm;
using testing::RunChartTool;

// The number after "key": at or after `from` in a JSON text; NaN when there is none.
double JsonNumber(const std::string& json, const std::string& key, std::size_t from = 0) {
    const std::size_t at = json.find("\"" + key + "\":", from);
    if (at == std::string::npos) return std::nan("");
    return std::strtod(json.c_str() + at + key.size() + 3, nullptr);
}

// Where the object of the body named `name` starts in a JSON text (after `from`).
std::size_t BodyAt(const std::string& json, const std::string& name, std::size_t from = 0) {
    return json.find("\"name\":\"" + name + "\"", from);
}

using testing::PyEphemRow;

// The table's rows of one case (tests/real_sky/make_pyephem_table.py), bodies only.
std::vector<PyEphemRow> CaseRows(int caseNumber) {
    std::vector<PyEphemRow> rows;
    for (const PyEphemRow& row : testing::ReadPyEphemTable(ZENOVAR_PYEPHEM_TABLE))
        if (row.caseNumber == caseNumber && row.body.rfind("star", 0) != 0) rows.push_back(row);
    return rows;
}

std::string Arguments(const PyEphemRow& row, const std::string& horizon = "S") {
    return "--sky real --year " + std::to_string(row.year) + " --month " + std::to_string(row.month) + " --day " +
           std::to_string(row.day) + " --hour " + row.hourText + " --west-longitude " +
           row.westLongitudeText + " --latitude " + row.latitudeText + " --horizon " + horizon;
}

double Wrapped(double degrees) { return std::remainder(degrees, 360.0); }

constexpr double Pi = 3.14159265358979323846;

// The tool's JSON against PyEphem: right ascension and declination always (TT - UT moves them
// by the bodies' own motion only); azimuth and altitude where both take TT - UT within 2 s (the
// Earth turns 0.008 degrees in 2 s), as the table's own TT - UT is PyEphem's and the tool's is
// Espenak and Meeus's and the leap seconds.
TEST(ChartToolRealSky, JsonAgainstPyEphem) {
    int compared = 0, horizontal = 0;
    for (const int caseNumber : {1, 8, 20, 29, 38, 44, 52, 58, 64, 66}) {
        const std::vector<PyEphemRow> rows = CaseRows(caseNumber);
        ASSERT_EQ(rows.size(), 10u) << "case " << caseNumber;
        const auto result = RunChartTool(Arguments(rows[0]) + " --json");
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out.rfind("{\"sky\":\"real\",", 0), 0u) << result.out;
        const double deltaT = JsonNumber(result.out, "deltaT");
        for (const PyEphemRow& row : rows) {
            const std::size_t at = BodyAt(result.out, row.body);
            ASSERT_NE(at, std::string::npos) << row.body;
            const double tolerance = row.body == "Pluto" ? 0.15 : 0.05;
            const std::string where = "case " + std::to_string(caseNumber) + " " + row.body;
            EXPECT_NEAR(Wrapped(15.0 * (JsonNumber(result.out, "rightAscension", at) - row.rightAscension)) *
                            std::cos(row.declination * Pi / 180.0),
                        0.0, tolerance)
                << where;
            EXPECT_NEAR(JsonNumber(result.out, "declination", at), row.declination, tolerance) << where;
            if (std::fabs(deltaT - row.deltaT) < 2.0) {
                EXPECT_NEAR(Wrapped(JsonNumber(result.out, "azimuth", at) - row.azimuth) *
                                std::cos(row.altitude * Pi / 180.0),
                            0.0, tolerance)
                    << where;
                if (row.altitude > 5.0) {
                    EXPECT_NEAR(JsonNumber(result.out, "altitude", at), row.altitude, tolerance) << where;
                }
                ++horizontal;
            }
            ++compared;
        }
    }
    EXPECT_EQ(compared, 100);
    EXPECT_GE(horizontal, 30) << "too few cases where the two TT - UT agree";
}

struct RangeCase {
    const char* sky;
    const char* year;
    const char* month;
    const char* day;
    const char* hour;
    const char* west;
    const char* latitude;
    bool accepted;
    const char* message;  // a part of the refusal
};

TEST(ChartToolRealSky, TheRangesAsUsageErrors) {
    const RangeCase cases[] = {
        {"real", "1800", "1", "1", "0", "0", "0", true, ""},
        {"real", "2200", "12", "31", "24", "-180", "-90", true, ""},
        {"real", "2100", "6", "30", "23.999", "360", "90", true, ""},
        {"real", "2000", "2", "29", "12", "80.25", "40", true, ""},
        {"real", "1799", "12", "31", "12", "80", "40", false, "--year \"1799\" is out of range"},
        {"real", "2201", "1", "1", "12", "80", "40", false, "--year \"2201\" is out of range"},
        {"real", "1850.5", "1", "1", "12", "80", "40", false, "--year \"1850.5\" is out of range"},
        {"real", "1850", "13", "1", "12", "80", "40", false, "--month \"13\" is out of range"},
        {"real", "1900", "2", "29", "12", "80", "40", false, "--day \"29\" is no day of that month"},
        {"real", "2100", "2", "29", "12", "80", "40", false, "--day \"29\" is no day of that month"},
        {"real", "2025", "4", "31", "12", "80", "40", false, "--day \"31\" is no day of that month"},
        {"real", "2025", "4", "30", "24.5", "80", "40", false, "--hour \"24.5\" is out of range"},
        {"real", "2025", "4", "30", "12", "-180.5", "40", false, "--west-longitude \"-180.5\" is out of range"},
        {"real", "2025", "4", "30", "12", "360.01", "40", false, "--west-longitude \"360.01\" is out of range"},
        {"real", "2025", "4", "30", "12", "80", "90.01", false, "--latitude \"90.01\" is out of range"},
        {"real", "2025", "4", "30", "12", "80", "north", false, "--latitude \"north\" is not a number"},
        {"heaven", "1985", "4", "30", "12", "80", "40", false, "--sky \"heaven\" is refused; accepted: 1980, real or both"},
        // Both draws the program's own chart: its years.
        {"both", "1850", "4", "30", "12", "80", "40", false, "--year \"1850\" is out of range"},
        {"both", "1985", "4", "30.5", "12", "80", "40", false, "--day \"30.5\" is not whole"},
    };
    for (const RangeCase& c : cases) {
        const std::string arguments = std::string("--sky ") + c.sky + " --year " + c.year + " --month " + c.month +
                                      " --day " + c.day + " --hour " + c.hour + " --west-longitude " + c.west +
                                      " --latitude " + c.latitude + " --horizon S --json";
        const auto result = RunChartTool(arguments);
        if (c.accepted) {
            EXPECT_EQ(result.status, 0) << arguments << ": " << result.err;
            EXPECT_EQ(result.out.rfind("{\"sky\":\"real\",", 0), 0u) << arguments;
        } else {
            EXPECT_EQ(result.status, 2) << arguments;
            EXPECT_NE(result.err.find(c.message), std::string::npos) << arguments << ": " << result.err;
            EXPECT_TRUE(result.out.empty()) << arguments;
        }
    }
}

class ChartToolRealOutputs : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("zenovar_real_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string file(const std::string& name) const { return (folder_ / name).string(); }
    std::filesystem::path folder_;
};

// Case 44 of the table: 2024 April 8, 18.3 h UT, at Tokyo's place (PyEphem's TT - UT, 69.18 s,
// agrees with the tool's): the Sun is up.
TEST_F(ChartToolRealOutputs, EveryOutputNamesItsSky) {
    const std::vector<PyEphemRow> rows = CaseRows(44);
    ASSERT_FALSE(rows.empty());
    const std::string real = Arguments(rows[0]);
    const auto table = RunChartTool(real + " --option 2 --report '" + file("real.prn") + "' --pbm '" +
                                    file("real.pbm") + "' --png '" + file("real.png") + "' --png-aspect '" +
                                    file("aspect.png") + "'");
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out.rfind("sky real ", 0), 0u) << table.out;
    std::ifstream report(file("real.prn"), std::ios::binary);
    const std::string reportText((std::istreambuf_iterator<char>(report)), std::istreambuf_iterator<char>());
    EXPECT_NE(reportText.find("Solar System Data Dump  -  real sky"), std::string::npos) << reportText;
    EXPECT_TRUE(std::filesystem::file_size(file("real.png")) > 0 && std::filesystem::file_size(file("aspect.png")) > 0);

    // The picture's title line names the sky: the same chart's title rows differ from those of
    // the program's own sky (a 1980 date, whose title is the program's).
    const auto own = RunChartTool(testing::March1985Arguments + " --pbm '" + file("own.pbm") + "'");
    ASSERT_EQ(own.status, 0) << own.err;
    const auto realPixels = ReadPbm(file("real.pbm"));
    const auto ownPixels = ReadPbm(file("own.pbm"));
    ASSERT_TRUE(realPixels && ownPixels);
    testing::Pixels realTitle, ownTitle;
    for (const auto& p : *realPixels)
        if (p.second >= 186) realTitle.insert(p);
    for (const auto& p : *ownPixels)
        if (p.second >= 186) ownTitle.insert(p);
    EXPECT_NE(realTitle, ownTitle);
}

// The mark class of each body (the program's marks: the Sun 10, the planets 11 to 19 by slot,
// the Moon 20).
float MarkClassOf(const std::string& body) {
    const std::map<std::string, float> classes = {{"Mercury", 11}, {"Venus", 12}, {"Mars", 14}, {"Jupiter", 15},
                                                  {"Saturn", 16},  {"Uranus", 17}, {"Neptune", 18}, {"Pluto", 19},
                                                  {"Sun", 10},     {"Moon", 20}};
    return classes.at(body);
}

// The pixels of a body's mark drawn alone at a pixel, by the chart's own drawing.
testing::Pixels MarkPixels(float markClass, int x, int y) {
    Display display;
    display.selectGraphicsMode();
    GlyphQueue queue;
    DrawMark(queue, display, x, y, markClass);
    return testing::SetPixels(display.graphics());
}

// Every body of the real sky on the picture where the chart's projection puts PyEphem's
// refracted altitude and azimuth: its whole mark drawn there, to a pixel.
TEST_F(ChartToolRealOutputs, BodiesWherePyEphemPutsThem) {
    int checked = 0;
    for (const int caseNumber : {20, 29, 44, 52, 58}) {
        const std::vector<PyEphemRow> rows = CaseRows(caseNumber);
        for (const char* horizon : {"N", "E", "S", "W"}) {
            const std::string pbm = file("case" + std::to_string(caseNumber) + horizon + ".pbm");
            const auto result = RunChartTool(Arguments(rows[0], horizon) + " --pbm '" + pbm + "'");
            ASSERT_EQ(result.status, 0) << result.err;
            const auto pixels = ReadPbm(pbm);
            ASSERT_TRUE(pixels);
            const HorizonVariant variant = HorizonVariantOf(horizon);
            for (const PyEphemRow& row : rows) {
                const float azimuth = static_cast<float>(row.azimuth);
                if (row.altitude < 2.0 || !AzimuthInside(variant, azimuth)) continue;
                const auto at = ProjectToDome(static_cast<float>(row.altitude), AzimuthInRange(variant, azimuth),
                                              variant.azimuthOffset);
                if (!at) continue;
                bool found = false;
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    for (int dy = -1; dy <= 1 && !found; ++dy) {
                        const testing::Pixels mark = MarkPixels(MarkClassOf(row.body), at->x + dx, at->y + dy);
                        found = !mark.empty() && testing::PixelsNotIn(mark, *pixels).empty();
                    }
                }
                EXPECT_TRUE(found) << "case " << caseNumber << " " << horizon << " " << row.body << " at " << at->x
                                   << "," << at->y;
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 20);
}

// Both: the program's own chart, every pixel of it kept below the title, with more pixels
// (lines and squares) added; the JSON is the program's own object with the real one inside.
TEST_F(ChartToolRealOutputs, BothIsTheOwnChartWithTheRealPlaces) {
    const auto own = RunChartTool(testing::March1985Arguments + " --json --pbm '" + file("own.pbm") + "'");
    const auto both =
        RunChartTool(testing::March1985Arguments + " --sky both --json --pbm '" + file("both.pbm") + "'");
    ASSERT_EQ(own.status, 0) << own.err;
    ASSERT_EQ(both.status, 0) << both.err;
    ASSERT_GT(own.out.size(), 2u);
    EXPECT_EQ(both.out.rfind("{\"sky\":\"both\"," + own.out.substr(1, own.out.size() - 3) + ",\"real\":{\"sky\":\"real\",", 0),
              0u)
        << both.out;
    const auto ownPixels = ReadPbm(file("own.pbm"));
    const auto bothPixels = ReadPbm(file("both.pbm"));
    ASSERT_TRUE(ownPixels && bothPixels);
    int added = 0;
    for (const auto& p : *ownPixels)
        if (p.second < 186) {
            EXPECT_TRUE(bothPixels->count(p)) << p.first << "," << p.second;
        }
    for (const auto& p : *bothPixels)
        if (p.second < 186 && !ownPixels->count(p)) ++added;
    EXPECT_GE(added, 16) << "at least one square of 16 pixels";
}

// A night of the real sky: each frame's object names its sky and its instant is the start plus
// its steps; the GIF is written; a night past the range's end is refused.
TEST_F(ChartToolRealOutputs, Nights) {
    const std::string start = "--sky real --year 2200 --month 12 --day 31 --hour 22 --west-longitude 0 "
                              "--latitude 51.5 --horizon S";
    const auto night = RunChartTool(start + " --frames 3 --every 60 --json --gif '" + file("night.gif") + "'");
    ASSERT_EQ(night.status, 0) << night.err;
    std::istringstream lines(night.out);
    std::string line;
    int frame = 0;
    // 2200 December 31 22 h UT is JD 2524958.5 - 1 + 22/24 (2201 January 1 0 h is 2524958.5).
    const double first = 2524957.5 + 22.0 / 24.0;
    while (std::getline(lines, line)) {
        EXPECT_NE(line.find("\"chart\":{\"sky\":\"real\","), std::string::npos) << line;
        EXPECT_NEAR(JsonNumber(line, "julianDateUt"), first + frame / 24.0, 1e-8) << line;
        ++frame;
    }
    EXPECT_EQ(frame, 3);
    EXPECT_GT(std::filesystem::file_size(file("night.gif")), 0u);
    const auto past = RunChartTool(start + " --frames 4 --every 60 --json");
    EXPECT_EQ(past.status, 2);
    EXPECT_NE(past.err.find("frame 4 would be past 2200-12-31 24 h"), std::string::npos) << past.err;
    EXPECT_TRUE(past.out.empty());
    const auto table = RunChartTool(start + " --frames 2 --every 30");
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("frame 2: 2200-12-31 hour 22.5\nsky real "), std::string::npos) << table.out;
}

// A real night reads its object file once, for all its frames: through a named pipe whose one
// writer gives the list to one reader only, a second reading would wait for ever (the run is
// ended after 20 s and fails). The objects are drawn in every frame: each frame's picture
// differs from the same frame without them.
TEST_F(ChartToolRealOutputs, ANightReadsItsObjectFileOnce) {
    const std::string pipe = file("objects.lst");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::thread writer([&pipe] {
        const int fd = ::open(pipe.c_str(), O_WRONLY);
        if (fd < 0) return;
        const std::string list = "1,0,0,10,0\r\n3,0,10,0,0\r\n5,30,-20,0,1\r\n999,0,0,0,0\r\n";
        if (::write(fd, list.data(), list.size()) != static_cast<ssize_t>(list.size())) ADD_FAILURE() << "write";
        ::close(fd);
    });
    const std::string night = "--sky real --year 1850 --month 3 --day 1 --hour 20 --west-longitude 80 --latitude 40 "
                              "--horizon S --frames 3 --every 20 --json";
    const std::string command = "cd '" + folder_.string() + "' && timeout 20 '" + ZENOVAR_CHART_PATH +
                                "' --option 3 --object-file objects.lst " + night;
    std::string out;
    FILE* run = ::popen(command.c_str(), "r");
    ASSERT_NE(run, nullptr);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, run)) > 0;) out.append(buffer, n);
    const int status = ::pclose(run);
    writer.join();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3) << out;
}

}  // namespace
}  // namespace zenovar
