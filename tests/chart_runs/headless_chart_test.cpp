// The chart drawn with nobody at the screen is the chart the program draws after the same
// answers typed at the dialogue: the tool, the benchmarks and the tests that use it see the
// program's own chart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_runs/headless_chart.hpp"
#include "dialogue/program_loop.hpp"
#include "tests/support/graphics_contents.hpp"
#include "tests/support/march_1985.hpp"
#include "tests/support/program_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace zenovar {
namespace {

using testing::Pixels;
using testing::Texts;

using HeadlessChartTest = testing::ProgramFixture;

TEST_F(HeadlessChartTest, DrawsThePixelsTextsMarksAndBodiesOfTheTypedChart) {
    // 1985 March 1, 22 h UT, 80 W, 40 N, facing south, with the catalogue's stars; the chart is
    // left at once and the program stopped from the menu.
    keyboard.type(" ").type("1985\n3\n1\n22\n80\n40\ns\n2\n").type("x").line("12");
    ASSERT_EQ(RunAndReport(program), exit_status::Left);

    const HeadlessChart headless(testing::March1985Parameters(2.0f));
    const GraphicsScreen& drawn = headless.display.graphics();
    EXPECT_EQ(Pixels(drawn), Pixels(display.graphics()));
    EXPECT_EQ(Texts(drawn), Texts(display.graphics()));
    EXPECT_EQ(drawn.marks().size(), display.graphics().marks().size());
    EXPECT_GT(drawn.marks().size(), 400u) << "the catalogue's stars are drawn";
    EXPECT_EQ(Texts(drawn).back(), "DONE");
    EXPECT_EQ(headless.program.sky.localSiderealTime, program.sky.localSiderealTime);
    for (int slot = FirstBodySlot; slot <= LastBodySlot; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(headless.program.bodies.slots[slot].name, program.bodies.slots[slot].name);
        EXPECT_EQ(headless.program.bodies.slots[slot].rightAscension, program.bodies.slots[slot].rightAscension);
        EXPECT_EQ(headless.program.bodies.slots[slot].declination, program.bodies.slots[slot].declination);
    }
    EXPECT_TRUE(headless.printer.received.empty());
}

TEST(HeadlessChart, RunAgainDrawsTheSameChartFromTextMode) {
    HeadlessChart chart(ObservingParameters{1990, 6, 15, 19, -0.5f, 51.5f, "N", 2, "", 0, ""});
    const std::vector<std::uint8_t> first = Pixels(chart.display.graphics());
    const std::size_t marks = chart.display.graphics().marks().size();
    chart.run();
    EXPECT_EQ(Pixels(chart.display.graphics()), first);
    EXPECT_EQ(chart.display.graphics().marks().size(), marks);
    EXPECT_EQ(chart.display.mode(), ScreenMode::Graphics);
}

TEST(HeadlessChart, AnUnreadableObjectListEndsTheRunWithTheProgramsFault) {
    const testing::TempFolder folder;
    const std::string missing = (folder.path() / "NOSUCH.DAT").string();
    try {
        const HeadlessChart chart(testing::March1985Parameters(3.0f, missing));
        ADD_FAILURE() << "the run ended without a fault";
    } catch (const FatalFault& fault) {
        EXPECT_STREQ(fault.what(), "File not found");
        EXPECT_EQ(CodeLocationText(fault.where()), "0401:0001");
    }
}

}  // namespace
}  // namespace zenovar
