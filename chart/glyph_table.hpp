#pragma once
// The chart's vector font: one pen path per character code 0 to 127.
#include <array>
#include <string_view>

namespace zenovar {

inline constexpr int GlyphCodes = 128;

using GlyphTableType = std::array<std::string_view, GlyphCodes>;

namespace detail {
constexpr GlyphTableType MakeGlyphTable() {
    GlyphTableType table{};
    table[' '] = "BM+1,0BR7";
    table['-'] = "BM+4,-3;R3;BR1;BD3";
    table['.'] = "BM+2,0R1BR2";
    table['0'] = "BM+3,-1U4E1R2F1G4F1R2E1U3D4";
    table['1'] = "BM+3,-4E2D6L2R4";
    table['2'] = "BM+3,-5E1R2F1D2G1L2G1D1R4";
    table['3'] = "BM+3,-5E1R2F1D1G1L1BR2BD1D1G1L2H1BD1BR4";
    table['4'] = "BM+3,-2U1E3D4L2R3L1D2BR1";
    table['5'] = "BM+3,0R3E1U1H1L3U3R4BD6";
    table['6'] = "BM+3,-2D1F1R2E1U1H1L2H1U1E1R2BR1BD6";
    table['7'] = "BM+3,-6R4D1G4D1BR4";
    table['8'] = "BM+3,-2D1F1R2E1U1H1L2H1U1E1R2F1D1BD4";
    table['9'] = "BM+3,-4U1E1R2F1D1G1L2R2F1D1G1L2BR3";
    table['A'] = "BM+3,0U5E1R2F1D2L3R3D3";
    table['B'] = "BM+3,0U6R3F1D1G1L2R2F1D1G1L2BR3";
    table['C'] = "BM+3,-1U4E1R2F1BD4G1L2BR3";
    table['D'] = "BM+3,0U6R2F2D2G2L1BR3";
    table['E'] = "BM+3,0U6R4L4D3R2L2D3R4";
    table['F'] = "BM+3,0U6R4L4D3R2L2D3BR4";
    table['G'] = "BM+3,-1U4E1R2F1BG4F1R2E1U1L1F1BD1";
    table['H'] = "BM+3,0U6D3R4U3D6";
    table['I'] = "BM+3,0R1U6L1R2L1D6R1";
    table['J'] = "BM+3,-1F1R2U6L1R2L1D6BR1";
    table['K'] = "BM+3,0U6D3R1E3G3F3";
    table['L'] = "BM+3,0U6D6R3";
    table['M'] = "BM+3,0U6F2E2D6";
    table['N'] = "BM+3,0U6F1D1F2D1F1U6D6";
    table['O'] = "BM+3,-1U4E1R2F1D4G1L2BR3";
    table['P'] = "BM+3,0U6R3F1D1G1L3BF3BR1";
    table['Q'] = "BM+3,-1U4E1R2F1D5L3R3H2F3H1";
    table['R'] = "BM+3,0U6R3F1D1G1L2F3";
    table['S'] = "BM+3,0R3E1U1H1L2H1U1E1R3BD6";
    table['T'] = "BM+5,0U6L2R4BD6";
    table['U'] = "BM+3,-1U5D5F1R2E1U5BD6";
    table['V'] = "BM+5,0U1H1U1H1U2BR4D2G1D1BD2BR1";
    table['W'] = "BM+3,0U6D5R1E1F2U6D6";
    table['X'] = "BM+3,0U1E4U1BL4D1F4D1";
    table['Y'] = "BM+5,0U3H2U1BR4D1G1BR1BD4";
    table['Z'] = "BM+3,-6R4D1G4D1R4";
    return table;
}

}  // namespace detail

// Each glyph starts at the left end of the character's baseline and ends where the next
// character starts; codes without a glyph hold the empty path and draw nothing. A constant,
// so the mark table can share its digit and letter paths.
inline constexpr GlyphTableType GlyphTable = detail::MakeGlyphTable();

// The glyph of a character; the empty path for a code outside 0 to 127.
constexpr std::string_view GlyphPathOf(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < GlyphCodes ? GlyphTable[code] : std::string_view{};
}

}  // namespace zenovar
