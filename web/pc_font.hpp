#pragma once
// The 8 x 8 character cells of the text screen as the browser draws them: one glyph for each
// printable ASCII character, the only characters the program writes.
#include <array>
#include <cstdint>

namespace zenovar {

inline constexpr int GlyphSize = 8;
inline constexpr char PcFontFirst = ' ';
inline constexpr char PcFontLast = '~';

// Eight rows, top first; bit 7 of a row is its leftmost pixel.
using Glyph = std::array<std::uint8_t, GlyphSize>;

extern const std::array<Glyph, PcFontLast - PcFontFirst + 1> PcFont;

// The glyph of a character; anything outside the printable range is drawn as a blank.
inline const Glyph& GlyphOf(char c) {
    return PcFont[c >= PcFontFirst && c <= PcFontLast ? c - PcFontFirst : 0];
}

}  // namespace zenovar
