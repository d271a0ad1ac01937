#pragma once
// What a graphics screen shows, in a form tests compare: its pixels row by row and its texts
// in the order drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics_screen.hpp"

namespace zenovar::testing {

inline std::vector<std::uint8_t> Pixels(const GraphicsScreen& graphics) {
    std::vector<std::uint8_t> bits;
    for (int y = 0; y < GraphicsHeight; ++y) bits.insert(bits.end(), graphics.rowData(y), graphics.rowData(y) + GraphicsWidth);
    return bits;
}

inline std::vector<std::string> Texts(const GraphicsScreen& graphics) {
    std::vector<std::string> texts;
    for (const DrawnText& text : graphics.texts()) texts.emplace_back(text.text());
    return texts;
}

}  // namespace zenovar::testing
