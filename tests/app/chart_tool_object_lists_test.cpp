// zenovar-chart reading the object lists as the program does, run as a subprocess: the
// catalogue's stars on a kept picture, a user's file, and the program's fault report when a
// file cannot be read.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/chart/pixels.hpp"
#include "tests/support/chart_tool.hpp"
#include "tests/support/temp_folder.hpp"

namespace zenovar {
namespace {

namespace fs = std::filesystem;

using testing::ToolResult;

const std::string& March1985 = testing::March1985Arguments;

struct ChartToolObjectLists : ::testing::Test {
    testing::TempFolder folder;

    // Runs in the test's folder, where the catalogue is looked for first.
    ToolResult run(const std::string& arguments) const { return testing::RunChartTool(arguments, folder.path()); }
    std::string path(const std::string& name) const { return (folder.path() / name).string(); }
    void useShippedCatalogue() const {
        fs::copy_file(std::string(ZENOVAR_SOURCE_DIR) + "/data/ZENOVAR.DAT", path("ZENOVAR.DAT"));
    }
};

// The catalogue's chart of those values, checked by eye and kept
// (tests/objects/golden/make_golden.sh).
TEST_F(ChartToolObjectLists, TheCatalogueChartIsTheKeptPicture) {
    useShippedCatalogue();
    const ToolResult result = run(March1985 + " --option 2 --pbm '" + path("c.pbm") + "'");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto golden = testing::ReadPbm(std::string(ZENOVAR_SOURCE_DIR) + "/tests/objects/golden/catalogue_1985_03_01_s.pbm");
    ASSERT_TRUE(golden.has_value());
    const auto drawn = testing::ReadPbm(path("c.pbm"));
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(testing::Difference(*golden, *drawn), "");
}

// Independent of the program's arithmetic: the brightest stars' pixels worked out in double
// precision (hour angle from the sidereal time, altitude and azimuth by the standard
// formulas, then y = floor((90 - altitude) * 156 / 90), r = 79 - floor(y / 2), x =
// floor((azimuth - 90) * (589 - 2 E[r]) / 180 + 6) + E[r] with the dome edge table E). Each
// is brighter than magnitude 1, so a filled diamond of 9 pixels centred 5 rows above it.
TEST_F(ChartToolObjectLists, TheBrightestStarsStandWhereTheSkyHasThem) {
    useShippedCatalogue();
    ASSERT_EQ(run(March1985 + " --option 2 --pbm '" + path("c.pbm") + "'").status, 0);
    const auto drawn = testing::ReadPbm(path("c.pbm"));
    ASSERT_TRUE(drawn.has_value());
    struct Expected {
        const char* name;
        int x, y;
    };
    // Betelgeuse altitude 45.364, azimuth 127.611; Sirius 18.594, 132.722; Rigel 36.944,
    // 149.773; Aldebaran 63.414, 147.974; Procyon 25.972, 106.053.
    for (const Expected& star : {Expected{"Betelgeuse", 159, 77}, Expected{"Sirius", 149, 123},
                                 Expected{"Rigel", 213, 91}, Expected{"Aldebaran", 229, 46},
                                 Expected{"Procyon", 73, 110}}) {
        int set = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) set += drawn->count({star.x + dx, star.y - 5 + dy}) ? 1 : 0;
        EXPECT_EQ(set, 9) << star.name;  // the diamond's centre is filled whatever the rounding
    }
}

TEST_F(ChartToolObjectLists, OptionThreeAddsTheUsersObjects) {
    std::ofstream(path("ZENOVAR.DAT"), std::ios::binary) << "999,0,0,0,0\r\n";
    // On the meridian at altitude 60 (declination 10), class 10: the Sun's 6 x 6 square with
    // its lower left corner at (300, 52).
    std::ofstream(path("objects.dat"), std::ios::binary) << "3.643262,0,10,0,10\n999,0,0,0,0\n";
    const ToolResult with = run(March1985 + " --option 3 --object-file OBJECTS.DAT --pbm '" + path("with.pbm") + "'");
    ASSERT_EQ(with.status, 0) << with.err;
    const ToolResult without = run(March1985 + " --option 1 --pbm '" + path("without.pbm") + "'");
    ASSERT_EQ(without.status, 0) << without.err;
    const auto a = testing::ReadPbm(path("with.pbm"));
    const auto b = testing::ReadPbm(path("without.pbm"));
    ASSERT_TRUE(a && b);
    const testing::Pixels added = testing::PixelsNotIn(*a, *b);
    // The settings line differs by its option digit; the square is the rest.
    testing::Pixels square;
    for (const auto& [x, y] : added)
        if (y < 150) square.insert({x, y});
    EXPECT_EQ(testing::Describe(square),
              testing::Describe(testing::Union({testing::Row(47, 300, 305), testing::Row(52, 300, 305),
                                                testing::Column(300, 47, 52), testing::Column(305, 47, 52)})));
}

// As the program ends: the report on standard error, exit status 1, nothing on standard
// output and no picture.
TEST_F(ChartToolObjectLists, AFileThatCannotBeReadEndsTheToolWithTheProgramsReport) {
    std::ofstream(path("ZENOVAR.DAT"), std::ios::binary) << "999,0,0,0,0\r\n";
    std::ofstream(path("short.dat"), std::ios::binary) << "1,0,2,0,3\r\n";
    fs::create_directory(path("folder.dat"));
    struct Case {
        std::string arguments;
        std::string report;
    };
    const Case cases[] = {
        {"--option 3 --object-file absent.dat", "\nFile not found at address 0401:0001\n\n"},
        // The dialogue takes an empty name as any other, and the reading does not find it.
        {"--option 3 --object-file ''", "\nFile not found at address 0401:0001\n\n"},
        {"--option 3 --object-file=", "\nFile not found at address 0401:0001\n\n"},
        {"--option 3 --object-file short.dat", "\nInput past end at address 0401:0003\n\n"},
        {"--option 3 --object-file folder.dat", "\nIs a directory at address 0401:0002\n\n"},
    };
    for (const Case& c : cases) {
        const ToolResult result = run(March1985 + " " + c.arguments + " --json --pbm '" + path("c.pbm") + "'");
        EXPECT_EQ(result.status, 1) << c.arguments;
        EXPECT_EQ(result.err, c.report) << c.arguments;
        EXPECT_EQ(result.out, "") << c.arguments;
        EXPECT_FALSE(fs::exists(path("c.pbm"))) << c.arguments;
    }
    fs::remove(path("ZENOVAR.DAT"));
    const ToolResult missingCatalogue = run(March1985 + " --option 2 --pbm '" + path("c.pbm") + "'");
    // Without a catalogue here, the tool finds the one of its build: the data folder's.
    EXPECT_EQ(missingCatalogue.status, 0) << missingCatalogue.err;
}

}  // namespace
}  // namespace zenovar
