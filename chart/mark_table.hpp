#pragma once
// The chart's marks: one pen path per mark class.
#include <array>
#include <string_view>

#include "chart/glyph_table.hpp"

namespace zenovar {

inline constexpr int LastMarkClass = 20;
// The class drawn as a single pixel rather than a path.
inline constexpr float PixelMarkClass = 5.0f;

// The mark path of each class 0 to 20, starting at the object's pixel; empty entries draw
// nothing (0, 5 and 13). The planets and the Moon share the font's digits and letter M.
inline constexpr std::array<std::string_view, LastMarkClass + 1> MarkTable = {
    "",
    "BM+0,-1H4E4F4G4U1H3E3F3G3U1H2E2F2G2U1H1E1F1G1U1D4",
    "BM+0,-1H3E3F3G3U1H2E2F2G2U1H1E1F1G1U1D3BR10",
    "BM+0,-1H2R2L2E2F2G2BR7",
    "BM+0,-1H1E1F1G1BR7",
    "",
    "BM+2,-1H1U2E1R1F1D2G1L1R1E1U4D6",
    "BM+4,0U6BL1R3F1D1G1L1R1F1D1G1L3D2U2BR7",
    "BM+2,0U2H2F2E2G2D2BR5",
    "BM+2,-1H1U1E1R1F1D1G1L1BU3U2L1U1R2",
    "BM+0,0U5R5D5L5",
    GlyphPathOf('1'),
    GlyphPathOf('2'),
    "",
    GlyphPathOf('4'),
    GlyphPathOf('5'),
    GlyphPathOf('6'),
    GlyphPathOf('7'),
    GlyphPathOf('8'),
    GlyphPathOf('9'),
    GlyphPathOf('M'),
};

}  // namespace zenovar
