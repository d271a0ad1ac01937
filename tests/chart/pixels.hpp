#pragma once
// Reading the graphics screen back as sets of pixels, so a failure names what differs.
#include <fstream>
#include <initializer_list>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics_screen.hpp"

namespace zenovar::testing {

using Pixels = std::set<std::pair<int, int>>;

inline Pixels SetPixels(const GraphicsScreen& screen) {
    Pixels out;
    for (int y = 0; y < GraphicsHeight; ++y)
        for (int x = 0; x < GraphicsWidth; ++x)
            if (screen.pixel(x, y)) out.insert({x, y});
    return out;
}

// The pixels of a that b does not have: what one chart adds to another.
inline Pixels PixelsNotIn(const Pixels& a, const Pixels& b) {
    Pixels out;
    for (const auto& pixel : a)
        if (!b.count(pixel)) out.insert(pixel);
    return out;
}

// Pixels in a rectangle, both corners included.
inline Pixels SetPixelsIn(const GraphicsScreen& screen, int x0, int y0, int x1, int y1) {
    Pixels out;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (screen.pixel(x, y)) out.insert({x, y});
    return out;
}

inline Pixels Row(int y, int x0, int x1) {
    Pixels out;
    for (int x = x0; x <= x1; ++x) out.insert({x, y});
    return out;
}

inline Pixels Column(int x, int y0, int y1) {
    Pixels out;
    for (int y = y0; y <= y1; ++y) out.insert({x, y});
    return out;
}

// A picture drawn in characters: '#' is a set pixel; row i, column j stand for the pixel
// (left + j, top + i).
inline Pixels Art(int left, int top, std::initializer_list<const char*> rows) {
    Pixels out;
    int y = top;
    for (const char* row : rows) {
        for (int j = 0; row[j] != '\0'; ++j)
            if (row[j] == '#') out.insert({left + j, y});
        ++y;
    }
    return out;
}

inline Pixels Union(std::initializer_list<Pixels> parts) {
    Pixels out;
    for (const Pixels& part : parts) out.insert(part.begin(), part.end());
    return out;
}

// The coordinates, the first 40 of them when there are more.
inline std::string Describe(const Pixels& pixels) {
    std::ostringstream out;
    std::size_t shown = 0;
    for (const auto& [x, y] : pixels) {
        if (++shown > 40) {
            out << " ... " << pixels.size() << " in all";
            break;
        }
        out << " (" << x << "," << y << ")";
    }
    return out.str();
}

// The set pixels of a binary PBM (P4) file of the screen's size; nullopt when it is none.
inline std::optional<Pixels> ReadPbm(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0;
    file >> magic >> width >> height;
    if (!file || magic != "P4" || width != GraphicsWidth || height != GraphicsHeight) return std::nullopt;
    file.get();  // the one whitespace character before the raster
    std::vector<char> raster(static_cast<std::size_t>(width / 8 * height));
    if (!file.read(raster.data(), static_cast<std::streamsize>(raster.size()))) return std::nullopt;
    Pixels out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((static_cast<unsigned char>(raster[static_cast<std::size_t>(y * width / 8 + x / 8)]) >> (7 - x % 8)) & 1)
                out.insert({x, y});
    return out;
}

// "missing ...; extra ..." or empty when equal.
inline std::string Difference(const Pixels& expected, const Pixels& got) {
    Pixels missing, extra;
    for (const auto& p : expected)
        if (!got.count(p)) missing.insert(p);
    for (const auto& p : got)
        if (!expected.count(p)) extra.insert(p);
    if (missing.empty() && extra.empty()) return {};
    return "missing:" + Describe(missing) + "; extra:" + Describe(extra);
}

}  // namespace zenovar::testing
