#pragma once
// The sixteen text colours of the PC display the program was written for, by their numbers 0 to
// 15: by name, as red, green and blue for a front end that paints pixels, and as the ECMA-48
// colour a terminal knows by the same name. Colour 6 is the display's brown, not dark yellow.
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
};

// PC colour numbers count blue, green, red as bits 0, 1, 2 and brightness as bit 3; ECMA-48
// counts red, green, blue, and puts the bright half of its palette at 90.
// Indexed by PcColourNumber.
inline constexpr std::array<PcColour, White + 1> PcColours{{
    {0x00, 0x00, 0x00, 30},  // Black
    {0x00, 0x00, 0xAA, 34},  // Blue
    {0x00, 0xAA, 0x00, 32},  // Green
    {0x00, 0xAA, 0xAA, 36},  // Cyan
    {0xAA, 0x00, 0x00, 31},  // Red
    {0xAA, 0x00, 0xAA, 35},  // Magenta
    {0xAA, 0x55, 0x00, 33},  // Brown
    {0xAA, 0xAA, 0xAA, 37},  // LightGrey
    {0x55, 0x55, 0x55, 90},  // DarkGrey
    {0x55, 0x55, 0xFF, 94},  // LightBlue
    {0x55, 0xFF, 0x55, 92},  // LightGreen
    {0x55, 0xFF, 0xFF, 96},  // LightCyan
    {0xFF, 0x55, 0x55, 91},  // LightRed
    {0xFF, 0x55, 0xFF, 95},  // LightMagenta
    {0xFF, 0xFF, 0x55, 93},  // Yellow
    {0xFF, 0xFF, 0xFF, 97},  // White
}};

}  // namespace zenovar
