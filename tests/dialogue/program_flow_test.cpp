// The whole program on the models, driven by a script of keys as a user would type them: the
// title, the entry, charts, the menu, reports and leaving.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/program_loop.hpp"
#include "platform/leaving.hpp"
#include "tests/support/graphics_contents.hpp"
#include "tests/support/program_fixture.hpp"

namespace zenovar {
namespace {

// A chart as the user saw it when the chart's key was asked for.
struct ChartShown {
    std::vector<std::uint8_t> bits;
    std::vector<std::string> texts;
    std::vector<std::pair<std::pair<int, int>, int>> marks;  // pixel and class

    bool operator==(const ChartShown&) const = default;
};

ChartShown Snapshot(const GraphicsScreen& graphics) {
    ChartShown shown;
    shown.bits = testing::Pixels(graphics);
    shown.texts = testing::Texts(graphics);
    for (const DrawnMark& mark : graphics.marks()) shown.marks.push_back({{mark.x, mark.y}, mark.markClass});
    return shown;
}

// The scripted keys, and a snapshot of the chart whenever a key is asked for while the
// chart is shown (only the wait after "DONE" does that).
class ChartWatchingKeyboard : public Keyboard {
public:
    ChartWatchingKeyboard(testing::ScriptedKeyboard& keys, const Display& display) : keys_(keys), display_(display) {}
    std::vector<ChartShown> charts;

    std::optional<Key> poll() override {
        watch();
        return keys_.poll();
    }
    Key waitKey() override {
        watch();
        return keys_.waitKey();
    }

private:
    void watch() {
        if (display_.mode() == ScreenMode::Graphics) charts.push_back(Snapshot(display_.graphics()));
    }
    testing::ScriptedKeyboard& keys_;
    const Display& display_;
};

// 1985 March 1, 22 h UT, 80 W, 40 N, facing south, plot option 2.
constexpr const char* March1985Entry = "1985\n3\n1\n22\n80\n40\ns\n2\n";

// A printed line put together by hand: each text starts at the column given, blanks before it.
std::string Line(std::vector<std::pair<int, std::string>> items = {}) {
    std::string line;
    for (auto& [column, text] : items) {
        line.append(static_cast<std::size_t>(column) - line.size(), ' ');
        line += text;
    }
    return line + "\r\n";
}

// The report of that chart, derived by hand. The values are those of the golden
// record for "1985 3 1 22 80 40 S" (tests/astronomy/golden/chart_json.golden, checked against
// an independent single-precision model), each rounded here to seven significant digits from
// its exact binary value: LST 3.6432619 -> 3.643262; Sun 22.842546, -7.3684182 -> 22.84255,
// -7.368418; Moon 6.2454705238 -> 6.245471 (the eighth digit 5 is followed by 238),
// 26.801079 -> 26.80108; and so on for the planets.
std::string March1985Report(const std::string& year = " 1985") {
    auto row = [](const char* name, const char* ra, const char* dec) {
        return Line({{0, name}, {14, std::string(ra) + " "}, {28, std::string(dec) + " "}});
    };
    return Line() + Line() + Line() + Line({{0, "ZENOVAR  Solar System Data Dump"}}) + Line() +
           Line({{0, year + " 3 1   UT  22   LST 3.643262"}}) + Line() +
           Line({{0, "Object    Right Ascension   Declination"}}) + Line({{0, std::string(40, '=')}}) +
           row("Sun", " 22.84255", "-7.368418") + row("Moon", " 6.245471", " 26.80108") + Line() +
           row("Mercury", " 23.52331", "-3.885289") + row("Venus", " 1.070588", " 12.70391") + Line() +
           row("Mars", " 1.239707", " 7.764319") + row("Jupiter", " 20.50684", "-19.31819") +
           row("Saturn", " 15.78384", "-17.63927") + row("Uranus", " 17.10419", "-22.86606") +
           row("Neptune", " 18.22758", "-22.26404") + row("Pluto", " 14.61315", " 2.551323") +  //
           Line() + Line() + Line();
}

class ProgramFlow : public testing::ProgramFixture {
protected:
    ChartWatchingKeyboard watching{keyboard, display};
    Program watched{Platform{display, watching, bell, pause, printer}};

    int runWatched() { return RunAndReport(watched); }
};

TEST_F(ProgramFlow, March1985FromTheTitleThroughChartMenuAndReportToTheStop) {
    keyboard.type(" ").type(March1985Entry).type("x").line("9").line("12");
    EXPECT_EQ(runWatched(), exit_status::Left);
    EXPECT_EQ(keyboard.remaining(), 0u);

    ASSERT_EQ(watching.charts.size(), 1u);
    const ChartShown& chart = watching.charts[0];
    ASSERT_EQ(chart.texts.size(), 5u);
    EXPECT_EQ(chart.texts[2], "OPTION  2  LATITUDE  40  LONGITUDE 80");
    EXPECT_EQ(chart.texts[3], " 1985 3 1   UT 22   LST 3.643262");
    EXPECT_EQ(chart.texts[4], "DONE");
    ASSERT_FALSE(chart.marks.empty());

    EXPECT_EQ(printer.received, March1985Report());
    // The Earth's slot is never filled, also after a chart.
    EXPECT_EQ(watched.bodies.slots[EarthSlot].rightAscension, 0.0f);
    EXPECT_EQ(watched.bodies.slots[EarthSlot].declination, 0.0f);
    EXPECT_EQ(display.mode(), ScreenMode::Text);
    EXPECT_EQ(row(21), "Enter Option: ? 12");
    EXPECT_EQ(row(23), "STOP at address 0103:000C");
}

// The same expected bytes, as the end-to-end test compares them with the printer's file.
TEST_F(ProgramFlow, TheEndToEndTestsExpectedReportIsTheDerivedOne) {
    std::ifstream file(ZENOVAR_SOURCE_DIR "/tests/e2e/report_1985_03_01.prn", std::ios::binary);
    ASSERT_TRUE(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), March1985Report());
}

TEST_F(ProgramFlow, ReportsTwiceAreTheSameAndAChangedYearShowsWithTheOldSiderealTime) {
    keyboard.type(" ").type(March1985Entry).type("x").line("9").line("9").line("1").line("1999").line("9").line("12");
    EXPECT_EQ(runWatched(), exit_status::Left);
    EXPECT_EQ(watching.charts.size(), 1u) << "changing the year draws no chart";
    EXPECT_EQ(printer.received, March1985Report() + March1985Report() + March1985Report(" 1999"));
}

TEST_F(ProgramFlow, OptionTenDrawsTheSameChartAgain) {
    keyboard.type(" ").type(March1985Entry).type("x").line("10").type("x").line("10").type("x").line("12");
    EXPECT_EQ(runWatched(), exit_status::Left);
    ASSERT_EQ(watching.charts.size(), 3u);
    EXPECT_TRUE(watching.charts[1] == watching.charts[0]);
    EXPECT_TRUE(watching.charts[2] == watching.charts[0]);
}

// Nothing of one chart is left over in the next: each of two charts drawn by one program is
// the chart a fresh program draws for its parameters alone.
TEST_F(ProgramFlow, TwoChartsInOneProgramAreEachTheChartDrawnAlone) {
    constexpr const char* Other = "1999\n8\n11\n10.5\n-0.5\n-33.5\nn\n1\n";
    keyboard.type(" ").type(March1985Entry).type("x").line("11").type(Other).type("x").line("12");
    EXPECT_EQ(runWatched(), exit_status::Left);
    ASSERT_EQ(watching.charts.size(), 2u);
    EXPECT_FALSE(watching.charts[0] == watching.charts[1]);

    for (const auto& [entry, index] : {std::pair{March1985Entry, 0}, std::pair{Other, 1}}) {
        SCOPED_TRACE(entry);
        Display freshDisplay;
        testing::ScriptedKeyboard freshKeys;
        ChartWatchingKeyboard freshWatching(freshKeys, freshDisplay);
        Program fresh{Platform{freshDisplay, freshWatching, bell, pause, printer}};
        freshKeys.type(" ").type(entry).type("x").line("12");
        EXPECT_EQ(RunAndReport(fresh), exit_status::Left);
        ASSERT_EQ(freshWatching.charts.size(), 1u);
        EXPECT_TRUE(freshWatching.charts[0] == watching.charts[static_cast<std::size_t>(index)]);
    }
}

TEST_F(ProgramFlow, ARefusedYearAfterOptionOneLeadsToANewChart) {
    keyboard.type(" ").type(March1985Entry).type("x").line("1").line("2001").type(March1985Entry).type("x").line("12");
    EXPECT_EQ(runWatched(), exit_status::Left);
    ASSERT_EQ(watching.charts.size(), 2u);
    EXPECT_TRUE(watching.charts[1] == watching.charts[0]);
}

TEST_F(ProgramFlow, CtrlCAtTheChartsKeyBreaks) {
    keyboard.type(" ").type(March1985Entry).type("\x03");
    EXPECT_EQ(runWatched(), exit_status::Break);
    EXPECT_EQ(watching.charts.size(), 1u);
}

}  // namespace
}  // namespace zenovar

namespace zenovar {
namespace {

// A printer fault in the middle of the report ends the program with its report under the
// menu and the answer, which the screen kept showing while it printed.
TEST_F(ProgramFlow, APrinterFaultEndsTheProgramUnderTheMenu) {
    printer.failAfter(100, "Out of Paper");
    keyboard.type(" ").type(March1985Entry).type("x").line("9").line("12");
    EXPECT_EQ(runWatched(), exit_status::FatalFault);
    EXPECT_EQ(printer.received, March1985Report().substr(0, 100));
    EXPECT_EQ(printer.reportsEnded, 1) << "the printer is let go";
    EXPECT_EQ(keyboard.remaining(), 3u);
    EXPECT_EQ(row(21), "Enter Option: ? 9");
    EXPECT_EQ(row(23), "Out of Paper at address 0502:0002");
}

}  // namespace
}  // namespace zenovar
