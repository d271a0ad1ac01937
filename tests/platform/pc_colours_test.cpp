#include "platform/pc_colours.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zenovar
