#include "platform/pc_colours.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace zenovar {
namespace {

// The display's rule, worked out from the colour number's bits: each of blue (bit 0), green
// (bit 1) and red (bit 2) adds two thirds of full strength, the bright bit a third to all three;
// colour 6 has its green halved (brown). A terminal's SGR number counts red as 1, green 2, blue 4.
TEST(PcColoursTest, EveryColourFollowsTheDisplaysBitRule) {
    for (int number = 0; number < 16; ++number) {
        const int bright = (number & 8) ? 0x55 : 0;
        const int red = ((number & 4) ? 0xAA : 0) + bright;
        int green = ((number & 2) ? 0xAA : 0) + bright;
        const int blue = ((number & 1) ? 0xAA : 0) + bright;
        if (number == 6) green = 0x55;
        const int sgr = ((number & 8) ? 90 : 30) + ((number & 4) ? 1 : 0) + ((number & 2) ? 2 : 0) + ((number & 1) ? 4 : 0);
        const PcColour& colour = PcColours[static_cast<std::size_t>(number)];
        EXPECT_EQ(colour.red, red) << number;
        EXPECT_EQ(colour.green, green) << number;
        EXPECT_EQ(colour.blue, blue) << number;
        EXPECT_EQ(colour.terminalSgr, sgr) << number;
    }
}

// The night look's reds, against the colours' brightness worked out here from their red, green
// and blue (0.299, 0.587, 0.114): black stays black; the other fifteen, taken from the dimmest,
// each a step of at least 12 brighter than the one before, the dimmest at 80 or more so that
// its text is read on black, and white (a chart's set pixels) at full red.
TEST(PcColoursTest, NightRedsKeepTheColoursApartByBrightness) {
    std::vector<std::pair<double, int>> byBrightness;
    for (int number = 1; number < 16; ++number) {
        const PcColour& colour = PcColours[static_cast<std::size_t>(number)];
        byBrightness.emplace_back(0.299 * colour.red + 0.587 * colour.green + 0.114 * colour.blue, number);
    }
    std::sort(byBrightness.begin(), byBrightness.end());
    EXPECT_EQ(PcColours[Black].nightRed, 0);
    EXPECT_GE(PcColours[static_cast<std::size_t>(byBrightness.front().second)].nightRed, 80);
    for (std::size_t k = 1; k < byBrightness.size(); ++k) {
        const int dimmer = PcColours[static_cast<std::size_t>(byBrightness[k - 1].second)].nightRed;
        const int brighter = PcColours[static_cast<std::size_t>(byBrightness[k].second)].nightRed;
        EXPECT_GE(brighter - dimmer, 12) << byBrightness[k - 1].second << " then " << byBrightness[k].second;
    }
    EXPECT_EQ(PcColours[White].nightRed, 255);
}

}  // namespace
}  // namespace zenovar
