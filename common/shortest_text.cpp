#include "common/shortest_text.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace zenovar {

namespace {

// The most significant digits a float (a double) ever needs to read back to itself.
template <typename T> constexpr int MostDigits = sizeof(T) == sizeof(float) ? 9 : 17;

struct Decimal {
    std::string digits;  // no leading zero
    int exponent = 0;    // of the first digit
};

// The value rounded to `count` significant digits. The C library's conversion of a double is
// exact (glibc and emscripten's alike), and the float widens to that double exactly.
template <typename T>
Decimal Rounded(T magnitude, int count) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(magnitude));
    Decimal decimal;
    const char* at = text;
    for (; *at != 'e'; ++at) {
        if (*at != '.') decimal.digits += *at;
    }
    decimal.exponent = std::atoi(at + 1);
    return decimal;
}

// The digits moved by one in their last place, keeping their count (or nothing at the ends).
bool Stepped(Decimal& decimal, int step) {
    std::string& d = decimal.digits;
    int i = static_cast<int>(d.size()) - 1;
    if (step > 0) {
        for (; i >= 0 && d[static_cast<std::size_t>(i)] == '9'; --i) d[static_cast<std::size_t>(i)] = '0';
        if (i < 0) return false;
        ++d[static_cast<std::size_t>(i)];
    } else {
        for (; i >= 0 && d[static_cast<std::size_t>(i)] == '0'; --i) d[static_cast<std::size_t>(i)] = '9';
        if (i < 0 || (i == 0 && d[0] == '1')) return false;  // would lose its leading digit
        --d[static_cast<std::size_t>(i)];
    }
    return true;
}

std::string Scientific(const Decimal& decimal) {
    std::string text(1, decimal.digits[0]);
    if (decimal.digits.size() > 1) text += "." + decimal.digits.substr(1);
    char exponent[16];  // a float's exponent has at most two digits; room for any int all the same
    std::snprintf(exponent, sizeof exponent, "e%c%02d", decimal.exponent < 0 ? '-' : '+', std::abs(decimal.exponent));
    return text + exponent;
}

// Without a fraction, a float this large is a whole number, and to_chars writes its every
// digit rather than the shortest digits padded with zeros (the length is the same).
template <typename T>
std::string Fixed(const Decimal& decimal, T magnitude) {
    const std::string& d = decimal.digits;
    const int count = static_cast<int>(d.size());
    const int e = decimal.exponent;
    if (e < 0) return "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + d;
    if (count <= e + 1) {
        char whole[48];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(magnitude));
        return whole;
    }
    return d.substr(0, static_cast<std::size_t>(e + 1)) + "." + d.substr(static_cast<std::size_t>(e + 1));
}

template <typename T>
bool ReadsBack(const Decimal& decimal, T magnitude) {
    const std::string text = Scientific(decimal);
    if constexpr (sizeof(T) == sizeof(float)) return std::strtof(text.c_str(), nullptr) == magnitude;
    else return std::strtod(text.c_str(), nullptr) == magnitude;
}

template <typename T>
std::string Shortest(T value) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return sign + "nan";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    const T magnitude = std::fabs(value);
    Decimal found;
    for (int count = 1; count <= MostDigits<T>; ++count) {
        found = Rounded(magnitude, count);
        if (ReadsBack(found, magnitude)) break;
        // Next to a power of two the interval that reads back is narrower below the value
        // than above it, so the nearest decimal of this length may fall outside while its
        // neighbour above is inside.
        Decimal above = found;
        if (Stepped(above, +1) && ReadsBack(above, magnitude)) {
            found = above;
            break;
        }
        Decimal below = found;
        if (Stepped(below, -1) && ReadsBack(below, magnitude)) {
            found = below;
            break;
        }
    }
    const std::string fixed = Fixed(found, magnitude);
    const std::string scientific = Scientific(found);
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace

std::string ShortestText(float value) { return Shortest(value); }

std::string ShortestText(double value) { return Shortest(value); }

}  // namespace zenovar
