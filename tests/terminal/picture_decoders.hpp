#pragma once
// Decoders for what the front end sends to terminals that show images, written from the
// protocols' and formats' own rules, so that a test sees the picture a terminal would show.
// Each throws std::runtime_error on anything a terminal would reject.
#include <zlib.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zenovar::testing {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    // One value per pixel: 1 white, 0 black, -1 never painted, -2 any other colour.
    std::vector<int> pixels;
    // Each pixel's colour as 0xRRGGBB, 8 bits a channel (sixels' percentages scaled, rounded);
    // 0 where never painted.
    std::vector<std::uint32_t> rgb;
    // Coordinates are not checked: x must be from 0 to width - 1 and y from 0 to height - 1. In a
    // picture 10 wide, at(3, 2) reads pixels[23].
    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

// Packs each four characters into 24 bits and takes three bytes from them, less one for each '='.
// For "TWE=" the values 19, 22, 4 and 0 make 0x4D6100, and one padding sign leaves the two bytes
// "Ma". Empty text gives an empty string.
inline std::string DecodeBase64(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    if (text.size() % 4 != 0) throw std::runtime_error("base64 length not a multiple of 4");
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            // Padding counts only in the last two places of the last group. Elsewhere '=' falls
            // through to value, which returns -1, and the padding test below refuses a character
            // after a '=', as in "AB=C".
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v[k] = 0;
                ++padding;
            } else if ((v[k] = value(c)) < 0 || padding > 0) {
                throw std::runtime_error("bad base64 character");
            }
        }
        const std::uint32_t bits = static_cast<std::uint32_t>(v[0] << 18 | v[1] << 12 | v[2] << 6 | v[3]);
        // No mask is needed, as four 6-bit values leave at most 8 bits above bit 16.
        out += static_cast<char>(bits >> 16);
        if (padding < 2) out += static_cast<char>((bits >> 8) & 0xFF);
        if (padding < 1) out += static_cast<char>(bits & 0xFF);
    }
    return out;
}

// Reads four bytes, highest first, so 00 00 01 2C gives 300. The casts through unsigned char keep
// a byte of 0x80 or more from being sign-extended over the higher ones.
inline std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
    if (at + 4 > bytes.size()) throw std::runtime_error("truncated");
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// The level of DecodedPicture::pixels for a colour: 1 white, 0 black, -2 any other.
inline int LevelOf(std::uint32_t rgb) { return rgb == 0xFFFFFFu ? 1 : rgb == 0 ? 0 : -2; }

// A PNG of bit depth 1 or 8, greyscale or with a palette, not interlaced; every chunk's CRC
// checked.
inline DecodedPicture DecodePng(std::string_view png) {
    if (png.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8)) throw std::runtime_error("no PNG signature");
    std::size_t at = 8;
    DecodedPicture picture;
    int depth = 0;
    bool paletted = false;
    std::vector<std::uint32_t> palette;
    std::string data;
    bool ended = false;
    while (at < png.size() && !ended) {
        const std::uint32_t length = BigEndian(png, at);
        if (at + 12 + length > png.size()) throw std::runtime_error("truncated chunk");
        const std::string_view type = png.substr(at + 4, 4);
        const std::string_view body = png.substr(at + 8, length);
        const auto crc = static_cast<std::uint32_t>(
            crc32(0L, reinterpret_cast<const Bytef*>(png.data() + at + 4), static_cast<uInt>(length + 4)));
        if (crc != BigEndian(png, at + 8 + length)) throw std::runtime_error("bad CRC");
        if (type == "IHDR") {
            picture.width = static_cast<int>(BigEndian(body, 0));
            picture.height = static_cast<int>(BigEndian(body, 4));
            depth = body[8];
            paletted = body[9] == 3;
            if ((body[9] != 0 && body[9] != 3) || body[10] != 0 || body[11] != 0 || body[12] != 0)
                throw std::runtime_error("not plain greyscale or paletted");
        } else if (type == "PLTE") {
            if (length % 3 != 0) throw std::runtime_error("bad palette");
            for (std::size_t i = 0; i < length; i += 3)
                palette.push_back(static_cast<std::uint32_t>(static_cast<unsigned char>(body[i])) << 16 |
                                  static_cast<std::uint32_t>(static_cast<unsigned char>(body[i + 1])) << 8 |
                                  static_cast<std::uint32_t>(static_cast<unsigned char>(body[i + 2])));
        } else if (type == "IDAT") {
            data.append(body);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (!ended || (depth != 1 && depth != 8)) throw std::runtime_error("incomplete PNG");
    if (paletted && palette.empty()) throw std::runtime_error("paletted without a palette");
    const std::size_t rowBytes = 1 + (static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(depth) + 7) / 8;
    std::string raw(rowBytes * static_cast<std::size_t>(picture.height), '\0');
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize, reinterpret_cast<const Bytef*>(data.data()),
                   static_cast<uLong>(data.size())) != Z_OK ||
        rawSize != raw.size())
        throw std::runtime_error("bad image data");
    const std::size_t count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    picture.pixels.assign(count, -1);
    picture.rgb.assign(count, 0);
    for (int y = 0; y < picture.height; ++y) {
        const char* row = &raw[static_cast<std::size_t>(y) * rowBytes];
        if (row[0] != 0) throw std::runtime_error("filter type other than none");
        for (int x = 0; x < picture.width; ++x) {
            unsigned value;
            if (depth == 1) {
                value = (static_cast<unsigned char>(row[1 + x / 8]) >> (7 - x % 8)) & 1;
            } else {
                value = static_cast<unsigned char>(row[1 + x]);
            }
            std::uint32_t colour;
            if (paletted) {
                if (value >= palette.size()) throw std::runtime_error("index beyond the palette");
                colour = palette[value];
            } else {
                const unsigned grey = depth == 1 ? value * 255 : value;
                colour = grey << 16 | grey << 8 | grey;
            }
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x);
            picture.pixels[at] = LevelOf(colour);
            picture.rgb[at] = colour;
        }
    }
    return picture;
}

// One command split up but not interpreted: keys and values stay text, and the payload is still
// base64. If a key is repeated, its last value is kept.
struct KittyCommand {
    std::map<std::string, std::string> keys;
    std::string payload;
};

// Every kitty graphics command (APC G ... ST) in the bytes, in order.
inline std::vector<KittyCommand> KittyCommands(std::string_view bytes) {
    std::vector<KittyCommand> commands;
    std::size_t at = 0;
    while ((at = bytes.find("\x1b_G", at)) != std::string_view::npos) {
        // Everything from here to the next ST belongs to the command; bytes between two commands
        // are skipped by the search above.
        const std::size_t end = bytes.find("\x1b\\", at);
        if (end == std::string_view::npos) throw std::runtime_error("unterminated kitty command");
        const std::string_view body = bytes.substr(at + 3, end - at - 3);
        const std::size_t semicolon = body.find(';');
        KittyCommand command;
        // Without a semicolon this is the whole body, and the payload stays empty.
        const std::string_view control = body.substr(0, semicolon);
        std::size_t start = 0;
        // After the last pair start is one past the size, which ends the loop. A trailing comma
        // leaves start equal to the size, so an empty pair is read and refused for having no '='.
        while (start <= control.size() && !control.empty()) {
            std::size_t comma = control.find(',', start);
            if (comma == std::string_view::npos) comma = control.size();
            const std::string_view pair = control.substr(start, comma - start);
            const std::size_t equals = pair.find('=');
            if (equals == std::string_view::npos) throw std::runtime_error("kitty key without value");
            command.keys[std::string(pair.substr(0, equals))] = std::string(pair.substr(equals + 1));
            start = comma + 1;
        }
        if (semicolon != std::string_view::npos) command.payload = std::string(body.substr(semicolon + 1));
        commands.push_back(command);
        at = end + 2;
    }
    return commands;
}

// The images a kitty terminal would hold after these bytes: transmissions joined over their
// chunks (m=1 until m=0) and decoded from PNG (f=100).
inline std::vector<DecodedPicture> KittyImages(std::string_view bytes, int* deletes = nullptr) {
    std::vector<DecodedPicture> images;
    std::string payload;
    bool inTransmission = false;
    if (deletes) *deletes = 0;
    for (const KittyCommand& command : KittyCommands(bytes)) {
        const auto action = command.keys.find("a");
        // A delete command is only recognised between transmissions; within one, each command is
        // taken as the next chunk.
        if (!inTransmission && action != command.keys.end() && action->second == "d") {
            if (deletes) ++*deletes;
            continue;
        }
        // Only the first chunk has to carry the action, format and quiet keys. The chunks after it
        // are read for m and their payload alone.
        if (!inTransmission) {
            if (action == command.keys.end() || action->second != "T") throw std::runtime_error("not a transmit-and-show");
            if (command.keys.at("f") != "100") throw std::runtime_error("not PNG");
            if (command.keys.at("q") != "2") throw std::runtime_error("the terminal would answer");
            inTransmission = true;
            payload.clear();
        }
        // The text is joined first and decoded once, so only the whole has to be a multiple of 4
        // long, with padding at its very end.
        payload += command.payload;
        const auto more = command.keys.find("m");
        // No m key means the same as m=0, so a picture sent in one command is complete at once.
        if (more == command.keys.end() || more->second == "0") {
            images.push_back(DecodePng(DecodeBase64(payload)));
            inTransmission = false;
        }
    }
    if (inTransmission) throw std::runtime_error("unfinished kitty transmission");
    return images;
}

// The first sixel image (DCS ... q ... ST) in the bytes, as a VT340-like terminal paints it.
inline DecodedPicture DecodeSixels(std::string_view bytes) {
    const std::size_t start = bytes.find("\x1bP");
    if (start == std::string_view::npos) throw std::runtime_error("no sixel image");
    const std::size_t q = bytes.find('q', start);
    const std::size_t end = bytes.find("\x1b\\", start);
    if (q == std::string_view::npos || end == std::string_view::npos || q > end) throw std::runtime_error("bad sixel image");
    const std::string_view data = bytes.substr(q + 1, end - q - 1);
    std::map<int, std::uint32_t> palette;  // colour number to 0xRRGGBB
    DecodedPicture picture;
    int width = 0;
    int height = 0;
    int colour = 0;
    int x = 0;
    int band = 0;
    std::size_t i = 0;
    auto number = [&]() {
        int value = 0;
        while (i < data.size() && data[i] >= '0' && data[i] <= '9') value = value * 10 + (data[i++] - '0');
        return value;
    };
    auto numbers = [&]() {
        std::vector<int> values{number()};
        while (i < data.size() && data[i] == ';') {
            ++i;
            values.push_back(number());
        }
        return values;
    };
    while (i < data.size()) {
        const char c = data[i];
        if (c == '"') {
            ++i;
            const std::vector<int> raster = numbers();
            if (raster.size() < 4) throw std::runtime_error("no raster size");
            width = raster[2];
            height = raster[3];
            picture.width = width;
            picture.height = height;
            picture.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), -1);
            picture.rgb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        } else if (c == '#') {
            ++i;
            const std::vector<int> values = numbers();
            colour = values[0];
            if (values.size() >= 5) {
                if (values[1] != 2) throw std::runtime_error("colour not in RGB");
                std::uint32_t rgb = 0;
                for (int k = 2; k <= 4; ++k) {
                    if (values[k] > 100) throw std::runtime_error("colour beyond 100 percent");
                    rgb = rgb << 8 | static_cast<std::uint32_t>((values[k] * 255 + 50) / 100);
                }
                palette[colour] = rgb;
            }
        } else if (c == '$') {
            ++i;
            x = 0;
        } else if (c == '-') {
            ++i;
            x = 0;
            ++band;
        } else if (c == '!' || (c >= '?' && c <= '~')) {
            int repeat = 1;
            if (c == '!') {
                ++i;
                repeat = number();
            }
            if (i >= data.size() || data[i] < '?' || data[i] > '~') throw std::runtime_error("bad sixel");
            const int bits = data[i++] - '?';
            if (!palette.count(colour)) throw std::runtime_error("colour used before it is defined");
            if (picture.pixels.empty()) throw std::runtime_error("sixels before the raster size");
            const std::uint32_t rgb = palette[colour];
            const int value = LevelOf(rgb);
            for (int r = 0; r < repeat; ++r, ++x) {
                for (int b = 0; b < 6; ++b) {
                    const int y = band * 6 + b;
                    // A terminal paints beyond the raster size too; the test counts it as a fault.
                    if (!(bits >> b & 1)) continue;
                    if (x >= width || y >= height) throw std::runtime_error("painted outside the picture");
                    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
                    picture.pixels[at] = value;
                    picture.rgb[at] = rgb;
                }
            }
        } else if (c == '\r' || c == '\n') {
            ++i;
        } else {
            throw std::runtime_error(std::string("unexpected sixel byte ") + c);
        }
    }
    return picture;
}

}  // namespace zenovar::testing
