#pragma once
// An SVG picture drawn by librsvg (rsvg-convert) and read back as pixels, and the comparisons
// of two pictures: every set pixel of one set in the other, and each set pixel allowed a
// neighbour's place (a sloping line drawn smoothly a pixel wide is a little more than a pixel
// tall, so its thresholded drawing spills onto a neighbour here and there).
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace zenovar::testing {

// One byte a pixel, row-major: 1 set, 0 clear.
struct PixelPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> set;
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && set[static_cast<std::size_t>(y) * width + x] != 0;
    }
};

inline std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PNG's pixels as grey levels, through libpng's own conversion; empty when it cannot read it.
inline std::vector<unsigned char> PngGreys(const std::string& png, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    image.format = PNG_FORMAT_GRAY;
    std::vector<unsigned char> grey(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return grey;
}

// The pixels the ink covers at least half: light ones for the screen's colours, dark ones for
// paper.
inline PixelPicture Inked(const std::vector<unsigned char>& greys, int width, int height, bool paper) {
    PixelPicture picture{width, height, std::vector<unsigned char>(greys.size())};
    for (std::size_t i = 0; i < greys.size(); ++i) picture.set[i] = (paper ? greys[i] < 128 : greys[i] >= 128) ? 1 : 0;
    return picture;
}

// The SVG file drawn by librsvg at width x height into a PNG beside it; its greys, or empty
// (with a failure added) when librsvg refused it.
inline std::vector<unsigned char> DrawSvg(const std::filesystem::path& svg, int width, int height) {
    const std::filesystem::path png = svg.string() + ".drawn.png";
    const std::string command = "rsvg-convert --width " + std::to_string(width) + " --height " +
                                std::to_string(height) + " --output '" + png.string() + "' '" + svg.string() + "'";
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << "rsvg-convert refused " << svg;
        return {};
    }
    int w = 0, h = 0;
    std::vector<unsigned char> greys = PngGreys(ReadWhole(png), w, h);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    return greys;
}

// True when xmllint reads the file as well-formed XML.
inline bool WellFormedXml(const std::filesystem::path& file) {
    const std::string command = "xmllint --noout '" + file.string() + "'";
    return std::system(command.c_str()) == 0;
}

// The set pixels of `a` with no set pixel of `b` at most one pixel away (in x, y or both; in a
// picture of stretched rows, `rowReach` rows away), as "(x,y)" texts, at most 20 of them.
inline std::vector<std::string> StrayPixels(const PixelPicture& a, const PixelPicture& b, int rowReach = 1) {
    constexpr std::size_t most = 20;
    std::vector<std::string> stray;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (!a.at(x, y)) continue;
            bool near = false;
            for (int dy = -rowReach; dy <= rowReach && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) near = b.at(x + dx, y + dy);
            if (!near && stray.size() < most) stray.push_back("(" + std::to_string(x) + "," + std::to_string(y) + ")");
        }
    return stray;
}

// The set pixels of `a` that are not set in `b` itself, as "(x,y)" texts, at most 20 of them:
// a picture drawn from a bitmap's strokes must hold every pixel the bitmap set.
inline std::vector<std::string> UncoveredPixels(const PixelPicture& a, const PixelPicture& b) {
    constexpr std::size_t most = 20;
    std::vector<std::string> uncovered;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) && !b.at(x, y) && uncovered.size() < most)
                uncovered.push_back("(" + std::to_string(x) + "," + std::to_string(y) + ")");
    return uncovered;
}

inline std::string Joined(const std::vector<std::string>& texts) {
    std::ostringstream out;
    for (const std::string& text : texts) out << text << ' ';
    return out.str();
}

}  // namespace zenovar::testing
