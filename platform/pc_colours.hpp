#pragma once
// The sixteen text colours of the PC display the program was written for, by their numbers 0 to
// 15: as red, green and blue for a front end that paints pixels, and as the ECMA-48 colour a
// terminal knows by the same name. Colour 6 is the display's brown, not dark yellow.
#include <array>
#include <cstdint>

namespace zenovar {

struct PcColour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    int terminalSgr;  // the SGR foreground number: 30 to 37 dark, 90 to 97 bright
};

// PC colour numbers count blue, green, red as bits 0, 1, 2 and brightness as bit 3; ECMA-48
// counts red, green, blue, and puts the bright half of its palette at 90.
inline constexpr std::array<PcColour, 16> PcColours{{
    {0x00, 0x00, 0x00, 30},  // 0 black
    {0x00, 0x00, 0xAA, 34},  // 1 blue
    {0x00, 0xAA, 0x00, 32},  // 2 green
    {0x00, 0xAA, 0xAA, 36},  // 3 cyan
    {0xAA, 0x00, 0x00, 31},  // 4 red
    {0xAA, 0x00, 0xAA, 35},  // 5 magenta
    {0xAA, 0x55, 0x00, 33},  // 6 brown
    {0xAA, 0xAA, 0xAA, 37},  // 7 light grey
    {0x55, 0x55, 0x55, 90},  // 8 dark grey
    {0x55, 0x55, 0xFF, 94},  // 9 light blue
    {0x55, 0xFF, 0x55, 92},  // 10 light green
    {0x55, 0xFF, 0xFF, 96},  // 11 light cyan
    {0xFF, 0x55, 0x55, 91},  // 12 light red
    {0xFF, 0x55, 0xFF, 95},  // 13 light magenta
    {0xFF, 0xFF, 0x55, 93},  // 14 yellow
    {0xFF, 0xFF, 0xFF, 97},  // 15 white
}};

}  // namespace zenovar
