#include "chart/plot_sky_run.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astronomy/solar_system.hpp"
#include "common/number_text.hpp"
#include "platform/leaving.hpp"
#include "tests/chart/pixels.hpp"
#include "tests/support/program_fixture.hpp"

namespace zenovar {
namespace {

using testing::Difference;
using testing::SetPixels;

// "catalogue", or the name of the user's file.
struct ListCall {
    std::string list;
    std::size_t textsDrawn;  // texts already on the chart when the list was read
    std::size_t marksDrawn;
};

struct PlotSkyRunFixture : testing::ProgramFixture {
    std::vector<ListCall> calls;
    void record(const std::string& list) {
        calls.push_back({list, display.graphics().texts().size(), display.graphics().marks().size()});
    }
    ObjectListActions recordCalls{[this] { record("catalogue"); },
                                  [this](const std::string& fileName) { record(fileName); }};

    SkyChart chart() {
        return SkyChart{display, keyboard, program.parameters, program.bodies, program.sky,
                        program.current, program.glyphQueue};
    }
    // 1985 March 1, 22 h UT, 80 W, 40 N, facing south, option 2.
    void typicalParameters() {
        program.parameters = ObservingParameters{1985, 3, 1, 22, 80, 40, "S", 2, "", 0, ""};
        SetBodyNames(program.bodies);
    }
    void run() {
        keyboard.type("x");
        PlotSkyRun(chart(), recordCalls);
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const DrawnText& t : display.graphics().texts()) out.emplace_back(t.text());
        return out;
    }
};

TEST_F(PlotSkyRunFixture, DrawsOneChartInTheOrderOfItsSteps) {
    typicalParameters();
    screen.write("left over");
    run();
    EXPECT_EQ(keyboard.remaining(), 0u);  // one key taken by the wait
    EXPECT_EQ(display.mode(), ScreenMode::Graphics);
    EXPECT_EQ(screen.rowTextTrimmed(1), "");  // the text screen was cleared

    const std::vector<std::string> drawn = texts();
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[0].substr(0, 38), "Z E N O V A R -- PLANETARIUM SIMULATOR");
    EXPECT_EQ(drawn[1].substr(0, 1), "E");  // the S scale begins with east
    EXPECT_EQ(drawn[2], "OPTION  2  LATITUDE  40  LONGITUDE 80");
    EXPECT_EQ(drawn[3].substr(0, 20), " 1985 3 1   UT 22   ");
    EXPECT_EQ(drawn[4], "DONE");
    EXPECT_EQ(display.graphics().texts()[4].x, 550);
    EXPECT_EQ(display.graphics().texts()[4].y, 153);
    EXPECT_EQ(display.graphics().pen(), (PenPosition{578, 153}));

    // The catalogue after every body and before "DONE".
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].list, "catalogue");
    EXPECT_EQ(calls[0].textsDrawn, 4u);
    EXPECT_EQ(calls[0].marksDrawn, display.graphics().marks().size());

    // The marks follow the bodies' order: Sun 10, Moon 20, Mercury 1 ... Pluto 9 (digits
    // as classes 11, 12, 14 to 19), whichever of them are on the chart.
    const std::vector<int> order = {10, 20, 11, 12, 14, 15, 16, 17, 18, 19};
    std::size_t next = 0;
    for (const DrawnMark& mark : display.graphics().marks()) {
        while (next < order.size() && order[next] != mark.markClass) ++next;
        EXPECT_LT(next, order.size()) << "mark of class " << mark.markClass << " out of order";
    }

    // The body table and the sky hold what the same computation gives without a chart.
    ObservingParameters parameters = program.parameters;
    SkyState sky;
    BodyTable bodies;
    SetBodyNames(bodies);
    CurrentObject object;
    ComputeSolarSystem(parameters, sky, bodies, object, [](CurrentObject&) {});
    EXPECT_EQ(drawn[3], " 1985 3 1   UT 22   LST" + NumberText(sky.localSiderealTime));
    for (int slot = FirstBodySlot; slot <= LastBodySlot; ++slot) {
        EXPECT_EQ(program.bodies.slots[slot].rightAscension, bodies.slots[slot].rightAscension) << slot;
        EXPECT_EQ(program.bodies.slots[slot].declination, bodies.slots[slot].declination) << slot;
    }
    EXPECT_EQ(program.sky.daysSinceEpoch, sky.daysSinceEpoch);
}

TEST_F(PlotSkyRunFixture, ReadsTheObjectListsByExactComparisons) {
    struct Case {
        float plotOption;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {1.0f, {}},
        {2.0f, {"catalogue"}},
        {2.5f, {"catalogue"}},
        {3.0f, {"catalogue", "MY.DAT"}},
        {1.5f, {"catalogue"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plotOption);
        typicalParameters();
        program.parameters.plotOption = c.plotOption;
        program.parameters.objectFileName = "MY.DAT";
        calls.clear();
        display.selectTextMode();
        run();
        std::vector<std::string> files;
        for (const ListCall& call : calls) files.push_back(call.list);
        EXPECT_EQ(files, c.files);
    }
}

TEST_F(PlotSkyRunFixture, TwoRunsDrawTheSameChartAndNothingIsLeftOver) {
    typicalParameters();
    run();
    const auto first = SetPixels(display.graphics());
    const BodyTable firstBodies = program.bodies;

    // Another chart in between, then back to text mode as the menu does.
    display.selectTextMode();
    program.parameters.horizon = "N";
    program.parameters.westLongitude = -0.5f;
    run();
    EXPECT_NE(Difference(first, SetPixels(display.graphics())), "");

    display.selectTextMode();
    typicalParameters();
    run();
    EXPECT_EQ(Difference(first, SetPixels(display.graphics())), "");
    for (int slot = FirstBodySlot; slot <= LastBodySlot; ++slot) {
        EXPECT_EQ(program.bodies.slots[slot].rightAscension, firstBodies.slots[slot].rightAscension);
    }
}

TEST_F(PlotSkyRunFixture, AFailingListLeavesThePartialChartWithoutDone) {
    typicalParameters();
    const ObjectListActions failing{[] { throw std::runtime_error("File not found"); }, [](const std::string&) {}};
    EXPECT_THROW(PlotSkyRun(chart(), failing), std::runtime_error);
    EXPECT_EQ(texts().size(), 4u);  // frame, scale, settings and time lines, no "DONE"
    EXPECT_EQ(display.mode(), ScreenMode::Graphics);
}

TEST_F(PlotSkyRunFixture, WaitsForAKeyOnlyAfterDone) {
    typicalParameters();
    // No key will ever come: the wait ends the run, after the chart is complete.
    EXPECT_THROW(PlotSkyRun(chart(), recordCalls), EndOfInput);
    EXPECT_EQ(texts().back(), "DONE");
}

}  // namespace
}  // namespace zenovar
