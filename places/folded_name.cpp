#include "places/folded_name.hpp"

#include <cstddef>

namespace zenovar {

namespace {

// The plain letters of U+00C0 to U+00FF, one entry each ('*' keeps the character).
constexpr std::string_view Latin1Letters[] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // C0
    "d", "n", "o", "o", "o", "o", "o", "*", "o", "u", "u", "u", "u", "y", "th", "ss",  // D0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",   // E0
    "d", "n", "o", "o", "o", "o", "o", "*", "o", "u", "u", "u", "u", "y", "th", "y",   // F0
};

// The plain letters of U+0100 to U+017F, two by two (capital and small) as Unicode orders
// them, where it does.
constexpr std::string_view ExtendedALetters[] = {
    "a", "a", "a", "a", "a", "a", "c", "c", "c", "c", "c", "c", "c", "c", "d", "d",      // 100
    "d", "d", "e", "e", "e", "e", "e", "e", "e", "e", "e", "e", "g", "g", "g", "g",      // 110
    "g", "g", "g", "g", "h", "h", "h", "h", "i", "i", "i", "i", "i", "i", "i", "i",      // 120
    "i", "i", "ij", "ij", "j", "j", "k", "k", "k", "l", "l", "l", "l", "l", "l", "l",    // 130
    "l", "l", "l", "n", "n", "n", "n", "n", "n", "n", "n", "n", "o", "o", "o", "o",      // 140
    "o", "o", "oe", "oe", "r", "r", "r", "r", "r", "r", "s", "s", "s", "s", "s", "s",    // 150
    "s", "s", "t", "t", "t", "t", "t", "t", "u", "u", "u", "u", "u", "u", "u", "u",      // 160
    "u", "u", "u", "u", "w", "w", "y", "y", "y", "z", "z", "z", "z", "z", "z", "s",      // 170
};

// The code point starting at text[at] and its length in bytes; a byte that starts no
// well-formed sequence stands for itself.
char32_t CodePoint(std::string_view text, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char first = byte(0);
    const std::size_t needed = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (needed == 1 || at + needed > text.size()) {
        length = 1;
        return first;
    }
    char32_t point = first & (0x3F >> (needed - 1));
    for (std::size_t i = 1; i < needed; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            length = 1;
            return first;
        }
        point = (point << 6) | (byte(i) & 0x3F);
    }
    length = needed;
    return point;
}

}  // namespace

std::string FoldedName(std::string_view name) {
    std::string folded;
    for (std::size_t at = 0; at < name.size();) {
        std::size_t length = 1;
        const char32_t point = CodePoint(name, at, length);
        std::string_view plain = name.substr(at, length);
        std::string lower;
        if (point < 0x80) {
            const char c = static_cast<char>(point);
            lower = std::string(1, c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
            plain = lower;
        } else if (point >= 0xC0 && point <= 0xFF && Latin1Letters[point - 0xC0] != "*") {
            plain = Latin1Letters[point - 0xC0];
        } else if (point >= 0x100 && point <= 0x17F) {
            plain = ExtendedALetters[point - 0x100];
        } else if (point >= 0x218 && point <= 0x21B) {  // the comma-below letters of Romanian
            plain = point < 0x21A ? "s" : "t";
        } else if (point == 0x2018 || point == 0x2019 || point == 0x02BC) {
            plain = "'";
        } else if (point == 0x2010 || point == 0x2011 || point == 0x2013 || point == 0x2014) {
            plain = "-";
        }
        at += length;
        if (plain == " " || plain == "\t") {
            if (!folded.empty() && folded.back() != ' ') folded += ' ';
        } else {
            folded += plain;
        }
    }
    if (!folded.empty() && folded.back() == ' ') folded.pop_back();
    return folded;
}

}  // namespace zenovar
