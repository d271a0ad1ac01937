#include "common/number_scan.hpp"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace zenovar {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

ScannedNumber ScanDecimalNumber(std::string_view s) {
    // The notation is rewritten in the form std::from_chars reads (no "+" sign, "e" for the
    // exponent), and the side of 1 on which the magnitude lies is noted for a value out of
    // range, where from_chars tells only that it is out of range.
    std::string text;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') text += '-';
        ++i;
    }
    int digits = 0;
    int firstSignificant = 0;  // power of ten of the first non-zero digit, once seen
    bool seenSignificant = false;
    const std::size_t integerStart = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    digits += static_cast<int>(i - integerStart);
    for (std::size_t k = integerStart; k < i; ++k) {
        if (!seenSignificant && s[k] != '0') {
            seenSignificant = true;
            firstSignificant = static_cast<int>(i - k) - 1;
        }
    }
    text.append(s.substr(integerStart, i - integerStart));
    if (i < s.size() && s[i] == '.') {
        text += '.';
        ++i;
        const std::size_t fractionStart = i;
        while (i < s.size() && IsDigit(s[i])) {
            if (!seenSignificant && s[i] != '0') {
                seenSignificant = true;
                firstSignificant = -static_cast<int>(i - fractionStart) - 1;
            }
            ++i;
        }
        digits += static_cast<int>(i - fractionStart);
        text.append(s.substr(fractionStart, i - fractionStart));
    }
    if (digits == 0) return {};
    int power = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        bool negative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            negative = s[j] == '-';
            ++j;
        }
        const std::size_t exponentStart = j;
        while (j < s.size() && IsDigit(s[j])) {
            // Saturate: only the side of 1 matters once the value is out of range.
            if (power < 100000) power = power * 10 + (s[j] - '0');
            ++j;
        }
        if (j > exponentStart) {
            text += negative ? "e-" : "e";
            text.append(s.substr(exponentStart, j - exponentStart));
            if (negative) power = -power;
            i = j;
        } else {
            power = 0;
        }
    }

    ScannedNumber out;
    out.length = i;
    const char* first = text.data();
    const char* last = first + text.size();
    float value = 0.0f;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large overflows; too small to represent becomes 0.
        out.overflow = seenSignificant && firstSignificant + power >= 0;
        return out;
    }
    if (std::fabs(value) >= NumberRangeLimit) {
        out.overflow = true;
        return out;
    }
    out.value = value;
    return out;
}

}  // namespace zenovar
