#pragma once
// The chart's vector font: one pen path per character code 0 to 127.
#include <array>
#include <string_view>

namespace zenovar {

inline constexpr int GlyphCodes = 128;

// Each glyph starts at the left end of the character's baseline and ends where the next
// character starts; codes without a glyph hold the empty path and draw nothing.
using GlyphTableType = std::array<std::string_view, GlyphCodes>;
extern const GlyphTableType GlyphTable;

// The glyph of a character; the empty path for a code outside 0 to 127.
std::string_view GlyphOf(char c);

}  // namespace zenovar
