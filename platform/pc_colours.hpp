#pragma once
// The sixteen text colours of the PC display the program was written for, by their numbers 0 to
// 15: by name, as red, green and blue for a front end that paints pixels, as the ECMA-48
// colour a terminal knows by the same name, and as the red alone that stands for it in the
// night look. Colour 6 is the display's brown, not dark yellow.
#include <array>
#include <cstdint>

namespace zenovar {

// The colours by their numbers: a colour number wherever the text screen takes one.
enum PcColourNumber : int {
    Black,
    Blue,
    Green,
    Cyan,
    Red,
    Magenta,
    Brown,
    LightGrey,
    DarkGrey,
    LightBlue,
    LightGreen,
    LightCyan,
    LightRed,
    LightMagenta,
    Yellow,
    White,
};

struct PcColour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    int terminalSgr;  // the SGR foreground number: 30 to 37 dark, 90 to 97 bright
    // Its red alone, for a look that keeps eyes used to the dark: the fifteen colours ranked by
    // how bright they look (red weighs 0.299, green 0.587, blue 0.114), 12 apart from 87 to 255,
    // so that the dimmest text is still read and no two colours look the same.
    std::uint8_t nightRed;
};

// PC colour numbers count blue, green, red as bits 0, 1, 2 and brightness as bit 3; ECMA-48
// counts red, green, blue, and puts the bright half of its palette at 90.
// Indexed by PcColourNumber.
inline constexpr std::array<PcColour, White + 1> PcColours{{
    {0x00, 0x00, 0x00, 30, 0x00},  // Black
    {0x00, 0x00, 0xAA, 34, 0x57},  // Blue
    {0x00, 0xAA, 0x00, 32, 0x87},  // Green
    {0x00, 0xAA, 0xAA, 36, 0xAB},  // Cyan
    {0xAA, 0x00, 0x00, 31, 0x63},  // Red
    {0xAA, 0x00, 0xAA, 35, 0x6F},  // Magenta
    {0xAA, 0x55, 0x00, 33, 0x93},  // Brown
    {0xAA, 0xAA, 0xAA, 37, 0xCF},  // LightGrey
    {0x55, 0x55, 0x55, 90, 0x7B},  // DarkGrey
    {0x55, 0x55, 0xFF, 94, 0x9F},  // LightBlue
    {0x55, 0xFF, 0x55, 92, 0xDB},  // LightGreen
    {0x55, 0xFF, 0xFF, 96, 0xE7},  // LightCyan
    {0xFF, 0x55, 0x55, 91, 0xB7},  // LightRed
    {0xFF, 0x55, 0xFF, 95, 0xC3},  // LightMagenta
    {0xFF, 0xFF, 0x55, 93, 0xF3},  // Yellow
    {0xFF, 0xFF, 0xFF, 97, 0xFF},  // White
}};

}  // namespace zenovar
