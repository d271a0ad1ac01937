// A night's chart is the chart of its frame drawn alone, though its object lists are read at
// the first frame only and placed from memory afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chart_runs/headless_chart.hpp"
#include "chart_runs/night_charts.hpp"
#include "common/fault.hpp"
#include "tests/support/graphics_contents.hpp"
#include "tests/support/march_1985.hpp"
#include "tests/support/temp_folder.hpp"

namespace zenovar {
namespace {

using testing::Pixels;

// Objects spread over the whole sky, every mark class, so that each frame shows some.
void WriteObjectFile(const std::filesystem::path& path) {
    std::ofstream file(path, std::ios::binary);
    for (int k = 0; k < 240; ++k)
        file << (k % 24) + 0.5 * (k % 2) << ",0," << (k * 7 % 140) - 60 << ",0," << (k % 20) + 1 << "\r\n";
    file << "999,0,0,0,0\r\n";
}

// Three frames of one evening, with the catalogue and the user's file.
std::vector<ObservingParameters> Frames(const std::string& objectFile) {
    std::vector<ObservingParameters> frames;
    for (const float hour : {18.0f, 20.5f, 23.75f}) {
        ObservingParameters frame = testing::March1985Parameters(3.0f, objectFile);
        frame.hour = hour;
        frames.push_back(frame);
    }
    return frames;
}

struct NightChartsTest : ::testing::Test {
    testing::TempFolder folder;
    std::string objects = (folder.path() / "OBJECTS.TXT").string();
};

TEST_F(NightChartsTest, EachFrameIsTheChartOfItsParametersDrawnAlone) {
    WriteObjectFile(objects);
    const std::vector<ObservingParameters> frames = Frames(objects);
    NightCharts charts(frames);
    ASSERT_EQ(charts.count(), frames.size());
    for (std::size_t k = 0; k < frames.size(); ++k) {
        SCOPED_TRACE(k);
        const HeadlessChart alone(frames[k]);
        const HeadlessChart& frame = charts.draw(k);
        EXPECT_EQ(Pixels(frame.display.graphics()), Pixels(alone.display.graphics()));
        EXPECT_EQ(frame.display.graphics().marks().size(), alone.display.graphics().marks().size());
        EXPECT_EQ(frame.program.parameters.hour, frames[k].hour);
        EXPECT_EQ(frame.program.sky.localSiderealTime, alone.program.sky.localSiderealTime);
    }
}

TEST_F(NightChartsTest, TheUsersFileIsReadAtTheFirstFrameOnly) {
    WriteObjectFile(objects);
    const std::vector<ObservingParameters> frames = Frames(objects);
    const HeadlessChart lastAlone(frames[2]);
    NightCharts charts(frames);
    charts.draw(0);
    // Gone after the first frame: the later frames still show its objects.
    std::filesystem::remove(objects);
    const HeadlessChart& last = charts.draw(2);
    EXPECT_EQ(Pixels(last.display.graphics()), Pixels(lastAlone.display.graphics()));
    ObservingParameters withoutFile = frames[2];
    withoutFile.plotOption = 2.0f;
    EXPECT_NE(Pixels(last.display.graphics()), Pixels(HeadlessChart(withoutFile).display.graphics()))
        << "the file's objects show on the chart";
}

TEST_F(NightChartsTest, AListNotReadToItsEndIsReadAgainAtTheNextFrame) {
    const std::vector<ObservingParameters> frames = Frames(objects);
    NightCharts charts(frames);
    try {
        charts.draw(0);
        ADD_FAILURE() << "a missing file drew a chart";
    } catch (const FatalFault& fault) {
        EXPECT_STREQ(fault.what(), "File not found");
        EXPECT_EQ(CodeLocationText(fault.where()), "0401:0001");
    }
    WriteObjectFile(objects);
    const HeadlessChart alone(frames[1]);
    EXPECT_EQ(Pixels(charts.draw(1).display.graphics()), Pixels(alone.display.graphics()));
}

}  // namespace
}  // namespace zenovar
