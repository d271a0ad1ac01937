#include "terminal/chart_picture.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "images/bitmap_encodings.hpp"

namespace zenovar {
namespace {

// Why a picture cannot be encoded; both encoders refuse alike.
void RequirePicture(const PackedPicture& picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.bytes.size() < picture.rowBytes * static_cast<std::size_t>(picture.height) ||
        picture.rowBytes < (static_cast<std::size_t>(picture.width) + 7) / 8)
        throw std::invalid_argument("no picture to encode");
}

bool Bit(const unsigned char* row, std::size_t x) { return (row[x >> 3] >> (7 - (x & 7))) & 1u; }

}  // namespace

PictureSize ChartPictureSize(int columns, int rows, int cellWidth, int cellHeight, int maxWidth, int maxHeight) {
    if (columns <= 0 || rows <= 1 || cellWidth <= 0 || cellHeight <= 0) return {};
    // Width 4k and height 3k; k even so that the height is a whole number of sixel bands.
    constexpr int W = DisplayShapeWidth;
    constexpr int H = DisplayShapeHeight;
    static_assert(W >= H && (2 * H) % 6 == 0);
    long long k = std::min(static_cast<long long>(columns) * cellWidth / W, static_cast<long long>(rows - 1) * cellHeight / H);
    if (maxWidth > 0) k = std::min<long long>(k, maxWidth / W);
    if (maxHeight > 0) k = std::min<long long>(k, maxHeight / H);
    // Nothing larger than any screen shows, whatever the terminal says, so the picture's
    // bytes stay bounded.
    k = std::min<long long>(k, MaxPictureSide / W);
    k -= k % 2;
    if (k <= 0) return {};
    return {static_cast<int>(W * k), static_cast<int>(H * k)};
}

PackedPicture ScaleChart(const GraphicsScreen& chart, PictureSize size) {
    PackedPicture picture;
    if (size.empty()) return picture;
    picture.width = size.width;
    picture.height = size.height;
    picture.rowBytes = (static_cast<std::size_t>(size.width) + 7) / 8;
    picture.bytes.assign(picture.rowBytes * static_cast<std::size_t>(size.height), 0);
    std::vector<int> x0(static_cast<std::size_t>(size.width)), x1(x0.size());
    for (int x = 0; x < size.width; ++x) {
        const SourceSpan span = SourceSpanOf(x, size.width, GraphicsWidth);
        x0[static_cast<std::size_t>(x)] = span.first;
        x1[static_cast<std::size_t>(x)] = span.last;
    }
    std::vector<int> y0(static_cast<std::size_t>(size.height)), y1(y0.size());
    for (int y = 0; y < size.height; ++y) {
        const SourceSpan span = SourceSpanOf(y, size.height, GraphicsHeight);
        y0[static_cast<std::size_t>(y)] = span.first;
        y1[static_cast<std::size_t>(y)] = span.last;
    }
    std::vector<std::uint8_t> merged(GraphicsWidth);
    // One device row of a byte a pixel at a time, packed as soon as it is made.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(size.width));
    for (int y = 0; y < size.height; ++y) {
        auto* out = &picture.bytes[static_cast<std::size_t>(y) * picture.rowBytes];
        const auto yi = static_cast<std::size_t>(y);
        // Device rows showing the same chart rows are alike: copy the one above.
        if (y > 0 && y0[yi] == y0[yi - 1] && y1[yi] == y1[yi - 1]) {
            std::memcpy(out, out - picture.rowBytes, picture.rowBytes);
            continue;
        }
        const std::uint8_t* source = chart.rowData(y0[yi]);
        if (y1[yi] - y0[yi] > 1) {
            std::memcpy(merged.data(), source, GraphicsWidth);
            for (int r = y0[yi] + 1; r < y1[yi]; ++r) {
                const std::uint8_t* row = chart.rowData(r);
                for (int x = 0; x < GraphicsWidth; ++x) merged[static_cast<std::size_t>(x)] |= row[x];
            }
            source = merged.data();
        }
        for (int x = 0; x < size.width; ++x) {
            const auto xi = static_cast<std::size_t>(x);
            std::uint8_t on = source[x0[xi]];
            for (int s = x0[xi] + 1; s < x1[xi]; ++s) on |= source[s];
            line[xi] = on;
        }
        PackRow(line.data(), size.width, out);
    }
    return picture;
}

std::string ChartPng(const PackedPicture& picture, ChartInk ink) {
    RequirePicture(picture);
    return EncodePng(picture, PngCompression::Fastest, ink == ChartInk::Red ? PngInk::Red : PngInk::White);
}

std::string EncodeSixels(const PackedPicture& picture, ChartInk ink) {
    RequirePicture(picture);
    const PictureSize size{picture.width, picture.height};
    // P2 = 1: pixels not painted keep what the terminal had, so both colours are painted,
    // each pixel by exactly one. The raster attributes give square pixels and the size.
    std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(size.width) + ";" + std::to_string(size.height);
    out += ink == ChartInk::Red ? "#0;2;0;0;0#1;2;100;0;0" : "#0;2;0;0;0#1;2;100;100;100";
    const auto width = static_cast<std::size_t>(size.width);
    std::vector<std::uint8_t> white(width);
    auto appendRun = [&out](char sixel, std::size_t count) {
        if (count > 3) {
            out += '!';
            out += std::to_string(count);
            out += sixel;
        } else {
            out.append(count, sixel);
        }
    };
    for (int top = 0; top < size.height; top += 6) {
        // One band: the six rows' bits of the set pixels per column; black is the rest.
        std::fill(white.begin(), white.end(), std::uint8_t{0});
        int rowsHere = std::min(6, size.height - top);
        for (int r = 0; r < rowsHere; ++r) {
            const unsigned char* row = picture.row(top + r);
            const auto bit = static_cast<std::uint8_t>(1u << r);
            for (std::size_t x = 0; x < width; ++x)
                if (Bit(row, x)) white[x] = static_cast<std::uint8_t>(white[x] | bit);
        }
        const auto all = static_cast<std::uint8_t>((1u << rowsHere) - 1);
        for (const int colour : {0, 1}) {
            out += colour == 0 ? "#0" : "$#1";
            char run = 0;
            std::size_t count = 0;
            for (std::size_t x = 0; x < width; ++x) {
                const std::uint8_t bits = colour == 1 ? white[x] : static_cast<std::uint8_t>(all & ~white[x]);
                const char sixel = static_cast<char>('?' + bits);
                if (sixel == run) {
                    ++count;
                    continue;
                }
                appendRun(run, count);
                run = sixel;
                count = 1;
            }
            // Nothing painted at the end of a row need not be sent.
            if (run != '?') appendRun(run, count);
        }
        if (top + 6 < size.height) out += '-';
    }
    out += "\x1b\\";
    return out;
}

std::string Base64(std::string_view bytes) {
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t v = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                                static_cast<unsigned char>(bytes[i + 2]);
        out += Alphabet[v >> 18];
        out += Alphabet[(v >> 12) & 63];
        out += Alphabet[(v >> 6) & 63];
        out += Alphabet[v & 63];
    }
    if (i < bytes.size()) {
        std::uint32_t v = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += Alphabet[v >> 18];
        out += Alphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? Alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string KittyShowImage(std::string_view png, int imageId) {
    // The payload goes in chunks of at most 4096 base64 bytes, as the protocol asks. q=2: no
    // answer at all, so nothing can reach the keys; C=1: the cursor stays where it is.
    constexpr std::size_t Chunk = 4096;
    const std::string payload = Base64(png);
    std::string out;
    out.reserve(payload.size() + payload.size() / Chunk * 16 + 64);
    std::size_t at = 0;
    bool first = true;
    do {
        const std::size_t length = std::min(Chunk, payload.size() - at);
        const bool more = at + length < payload.size();
        out += "\x1b_G";
        if (first) out += "a=T,f=100,t=d,i=" + std::to_string(imageId) + ",q=2,C=1,";
        out += more ? "m=1;" : "m=0;";
        out.append(payload, at, length);
        out += "\x1b\\";
        at += length;
        first = false;
    } while (at < payload.size());
    return out;
}

std::string KittyDeleteImage(int imageId) {
    // Upper-case I: the image's data is freed too, not only its placements.
    return "\x1b_Ga=d,d=I,i=" + std::to_string(imageId) + ",q=2\x1b\\";
}

std::string ITerm2ShowImage(std::string_view png, PictureSize size) {
    return "\x1b]1337;File=inline=1;size=" + std::to_string(png.size()) + ";width=" + std::to_string(size.width) +
           "px;height=" + std::to_string(size.height) + "px;preserveAspectRatio=0:" + Base64(png) + "\a";
}

}  // namespace zenovar
