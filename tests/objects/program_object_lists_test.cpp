// The whole program reading its object lists: the catalogue for plot option 2 and 3, the
// user's file for 3, and a missing catalogue ending the program over the chart drawn so far.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/program_loop.hpp"
#include "tests/support/program_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace zenovar {
namespace {

using testing::CurrentFolder;
using testing::TempFolder;

// 1985 March 1, 22 h UT, 80 W, 40 N, facing south: the local sidereal time is 3.643262 h.
// An object at that right ascension is on the meridian, due south (the chart's centre,
// x = 300), at altitude 90 - (40 - declination): declination 10 gives 60 degrees, so
// y = 30 * 156 / 90 = 52; declination 20 gives 70 degrees, y = 20 * 156 / 90 = 34.
const std::string Entry = "1985\n3\n1\n22\n80\n40\ns\n";

struct ObjectListProgram : testing::ProgramFixture {
    TempFolder work, data;
    CurrentFolder here{work.path()};

    ObjectListProgram() { program.files = Files(std::vector<std::string>{data.path().string()}); }

    bool hasMark(int markClass, int x, int y) const {
        for (const DrawnMark& mark : display.graphics().marks()) {
            if (mark.markClass == markClass && std::abs(mark.x - x) <= 1 && std::abs(mark.y - y) <= 1) return true;
        }
        return false;
    }
    bool chartSays(const std::string& text) const {
        for (const DrawnText& drawn : display.graphics().texts()) {
            if (drawn.text() == text) return true;
        }
        return false;
    }
    bool screenSays(const std::string& text) const {
        for (int r = 1; r <= 25; ++r) {
            if (screen.rowText(r).find(text) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(ObjectListProgram, OptionThreeDrawsTheCatalogueAndTheUsersFileNamedInAnyCase) {
    // 3 h 38.6 min = 3.643333 h, 10 degrees, class 0 + 1 = 1; the user's object class 2.
    data.write("ZENOVAR.DAT", "3,38.6,10,0,0\r\n999,0,0,0,0\r\n");
    work.write("Stars.Dat", "3.643262,0,20,0,2\n999,0,0,0,0\n");
    keyboard.type(" ").type(Entry).line("3").line("STARS.DAT").type("x").line("12");
    EXPECT_EQ(RunAndReport(program), exit_status::Left);
    EXPECT_TRUE(hasMark(1, 300, 52));
    EXPECT_TRUE(hasMark(2, 300, 34));
}

// The catalogue named as the user's file is read twice: once as the catalogue (3 h 38.6 min,
// 10 degrees 30 minutes, class 2 + 1 = 3: on the meridian at altitude 60.5, y = 29.5 * 156 /
// 90 = 51), then under the user's rules (3 h, 10 degrees, class 2: west of the meridian).
TEST_F(ObjectListProgram, TheCatalogueNamedAsTheUsersFileIsPlottedAgainUnderTheUsersRules) {
    data.write("ZENOVAR.DAT", "3,38.6,10,30,2\r\n999,0,0,0,0\r\n");
    keyboard.type(" ").type(Entry).line("3").line("zenovar.dat").type("x").line("12");
    EXPECT_EQ(RunAndReport(program), exit_status::Left);
    EXPECT_TRUE(hasMark(3, 300, 51));
    int userMarks = 0;
    for (const DrawnMark& mark : display.graphics().marks()) userMarks += mark.markClass == 2 && mark.x > 300 ? 1 : 0;
    EXPECT_EQ(userMarks, 1);
}

TEST_F(ObjectListProgram, OptionOneOpensNoFile) {
    keyboard.type(" ").type(Entry).line("1").type("x").line("12");
    EXPECT_EQ(RunAndReport(program), exit_status::Left);
    EXPECT_TRUE(chartSays("DONE"));
}

// The bodies are drawn before the catalogue is read; the report is written over the chart,
// which stays, and "DONE" never comes.
TEST_F(ObjectListProgram, AMissingCatalogueEndsTheProgramOverTheChartDrawnSoFar) {
    keyboard.type(" ").type(Entry).line("2").type("x").line("12");
    EXPECT_EQ(RunAndReport(program), exit_status::FatalFault);
    EXPECT_TRUE(screenSays("File not found at address 0401:0001"));
    EXPECT_EQ(display.mode(), ScreenMode::Graphics);
    EXPECT_FALSE(display.graphics().marks().empty());
    EXPECT_FALSE(chartSays("DONE"));
}

TEST_F(ObjectListProgram, AUsersFileWithoutItsEndRecordEndsTheProgramAfterItsObjects) {
    data.write("ZENOVAR.DAT", "999,0,0,0,0\r\n");
    work.write("OBJECTS.DAT", "3.643262,0,10,0,1\r\n");
    keyboard.type(" ").type(Entry).line("3").line("OBJECTS.DAT").type("x").line("12");
    EXPECT_EQ(RunAndReport(program), exit_status::FatalFault);
    EXPECT_TRUE(hasMark(1, 300, 52));
    EXPECT_TRUE(screenSays("Input past end at address 0401:0003"));
    EXPECT_FALSE(chartSays("DONE"));
}

}  // namespace
}  // namespace zenovar
