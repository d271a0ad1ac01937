// Whole charts drawn by the plot-sky run, compared pixel for pixel with pictures that were
// checked by eye and kept (made by tests/chart/golden/make_goldens.sh with zenovar-chart).
#include <gtest/gtest.h>

#include <string>

#include "chart/plot_sky_run.hpp"
#include "tests/chart/pixels.hpp"
#include "tests/support/scripted_keyboard.hpp"

namespace zenovar {
namespace {

struct GoldenChart {
    const char* name;
    ObservingParameters parameters;
};

// The same charts as make_goldens.sh: each horizon letter, a longitude east of Greenwich, a
// southern latitude, and a settings line of many decimals that runs into the time line.
const GoldenChart Charts[] = {
    {"1985_03_01_s", {1985, 3, 1, 22, 80, 40, "S", 2, "", 0, ""}},
    {"east_of_greenwich_n", {1990, 6, 15, 19, -0.5f, 51.5f, "N", 1, "", 0, ""}},
    {"many_decimals_e", {1999, 12, 31, 23.99999f, 79.99999f, 40.44444f, "E", 2, "", 0, ""}},
    {"southern_w", {1975, 1, 1, 3.5f, 290, -33.5f, "W", 1, "", 0, ""}},
};

TEST(GoldenCharts, EveryPixelAsKept) {
    for (const GoldenChart& chart : Charts) {
        SCOPED_TRACE(chart.name);
        Display display;
        testing::ScriptedKeyboard keyboard;
        keyboard.type(" ");
        BodyTable bodies;
        SkyState sky;
        CurrentObject current;
        GlyphQueue queue;
        PlotSkyRun(SkyChart{display, keyboard, chart.parameters, bodies, sky, current, queue},
                   ObjectListActions{[] {}, [](const std::string&) {}});
        const auto golden = testing::ReadPbm(std::string(ZENOVAR_GOLDEN_DIR) + "/" + chart.name + ".pbm");
        ASSERT_TRUE(golden.has_value()) << "golden picture missing or unreadable";
        EXPECT_EQ(testing::Difference(*golden, testing::SetPixels(display.graphics())), "");
    }
}

}  // namespace
}  // namespace zenovar
