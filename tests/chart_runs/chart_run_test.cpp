// The one chart run hands each object list the plot option asks for to the step it is given,
// with the chart's own placing: what the step places is on the chart, in the step's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_runs/chart_run.hpp"
#include "chart_runs/headless_chart.hpp"
#include "common/fault.hpp"
#include "platform/quiet_devices.hpp"
#include "tests/support/march_1985.hpp"

namespace zenovar {
namespace {

struct Call {
    std::string fileName;
    ObjectListMode mode;
};

struct ChartRun : ::testing::Test {
    Display display;
    ImmediateKeyboard keyboard;
    SilentBell quiet;
    MemoryPrinter printer;
    Program program{Platform{display, keyboard, quiet, quiet, printer}};
    std::vector<Call> calls;

    // A step that places one object where the 1985 chart facing south shows it: right
    // ascension 3.64 h (the local sidereal time, so on the meridian) and declination 20 (70
    // degrees up), of a class told by the list's mode.
    ObjectListStep recordingStep() {
        return [this](Program& p, const std::string& fileName, ObjectListMode mode, const PlaceOperation& place) {
            calls.push_back({fileName, mode});
            p.current.rightAscension = 3.64f;
            p.current.declination = 20.0f;
            p.current.markClass = mode == ObjectListMode::Catalogue ? 1.0f : 12.0f;
            place(p.current);
        };
    }

    void run(float plotOption) {
        SetBodyNames(program.bodies);
        program.parameters = testing::March1985Parameters(plotOption, "MINE.TXT");
        display.selectTextMode();
        RunChart(program, recordingStep());
    }

    // The classes of the marks after the bodies': the same chart with plot option 1, which
    // reads no list, draws the bodies' marks alone, and the lists come after the bodies.
    std::vector<int> classesAfterTheBodies() const {
        const std::size_t bodies = HeadlessChart(testing::March1985Parameters(1.0f)).display.graphics().marks().size();
        const std::vector<DrawnMark>& marks = display.graphics().marks();
        std::vector<int> classes;
        for (std::size_t k = bodies; k < marks.size(); ++k) classes.push_back(marks[k].markClass);
        return classes;
    }
};

TEST_F(ChartRun, PlotOptionOneReadsNoList) {
    run(1.0f);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(classesAfterTheBodies().empty());
    EXPECT_EQ(display.graphics().texts().back().text(), "DONE");
}

TEST_F(ChartRun, PlotOptionTwoReadsTheCatalogueThroughTheStep) {
    run(2.0f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].fileName, std::string(Files::CatalogueName));
    EXPECT_EQ(calls[0].mode, ObjectListMode::Catalogue);
    EXPECT_EQ(classesAfterTheBodies(), (std::vector<int>{1}));
}

TEST_F(ChartRun, PlotOptionThreeReadsTheCatalogueThenTheUsersFile) {
    run(3.0f);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].fileName, std::string(Files::CatalogueName));
    EXPECT_EQ(calls[0].mode, ObjectListMode::Catalogue);
    EXPECT_EQ(calls[1].fileName, "MINE.TXT");
    EXPECT_EQ(calls[1].mode, ObjectListMode::User);
    EXPECT_EQ(classesAfterTheBodies(), (std::vector<int>{1, 12}));
    EXPECT_EQ(display.graphics().texts().back().text(), "DONE");
}

TEST_F(ChartRun, AFaultOfTheStepEndsTheChartBeforeDone) {
    SetBodyNames(program.bodies);
    program.parameters = testing::March1985Parameters(2.0f);
    display.selectTextMode();
    const ObjectListStep failing = [](Program&, const std::string&, ObjectListMode, const PlaceOperation&) {
        RaiseFault("File not found", {0x0401, 0x0001});
    };
    EXPECT_THROW(RunChart(program, failing), FatalFault);
    for (const DrawnText& text : display.graphics().texts()) EXPECT_NE(text.text(), "DONE");
}

}  // namespace
}  // namespace zenovar
