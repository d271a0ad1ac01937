#include "common/number_scan.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cmath>
#include <string>

#include <fast_float/fast_float.h>

namespace zenovar {

namespace {

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Powers of ten that single precision holds exactly (5^10 < 2^24).
constexpr std::array<float, 11> ExactPowersOfTen = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                                    1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr std::uint64_t ExactMantissaLimit = std::uint64_t{1} << 24;

// Most numbers have few digits and a small exponent: their digits as a whole number and the
// power of ten are then both exact in single precision, and one multiplication or division
// rounds them correctly, as the general conversion would. False, with nothing set, for any
// other number; the general conversion then reads it.
bool ScanShortNumber(std::string_view s, ScannedNumber& out) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::uint64_t mantissa = 0;
    int digits = 0;
    while (i < n && IsDecimalDigit(s[i])) {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(s[i] - '0');
        ++digits;
        ++i;
    }
    int fractionDigits = 0;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && IsDecimalDigit(s[i])) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(s[i] - '0');
            ++fractionDigits;
            ++i;
        }
    }
    digits += fractionDigits;
    if (digits == 0 || digits > 19 || mantissa > ExactMantissaLimit) return false;
    int power = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        bool exponentNegative = false;
        if (j < n && (s[j] == '+' || s[j] == '-')) {
            exponentNegative = s[j] == '-';
            ++j;
        }
        const std::size_t start = j;
        while (j < n && IsDecimalDigit(s[j]) && j - start < 3) {
            power = power * 10 + (s[j] - '0');
            ++j;
        }
        if (j < n && IsDecimalDigit(s[j])) return false;
        if (j > start) {
            if (exponentNegative) power = -power;
            i = j;
        }
    }
    const int scale = power - fractionDigits;
    float value = 0.0f;
    if (mantissa != 0) {
        if (scale < -10 || scale > 10) return false;
        const float whole = static_cast<float>(mantissa);
        value = scale >= 0 ? whole * ExactPowersOfTen[static_cast<std::size_t>(scale)]
                           : whole / ExactPowersOfTen[static_cast<std::size_t>(-scale)];
    }
    out.length = i;
    out.value = negative ? -value : value;
    out.overflow = false;
    return true;
}

}  // namespace

ScannedNumber ScanDecimalNumber(std::string_view s) {
    ScannedNumber quick;
    if (ScanShortNumber(s, quick)) return quick;

    // The notation is rewritten in the form fast_float reads (no "+" sign, "e" for the
    // exponent); whether a non-zero digit was seen tells an underflow from a written zero.
    std::string text;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') text += '-';
        ++i;
    }
    int digits = 0;
    bool seenSignificant = false;
    const std::size_t integerStart = i;
    while (i < s.size() && IsDecimalDigit(s[i])) {
        seenSignificant = seenSignificant || s[i] != '0';
        ++i;
    }
    digits += static_cast<int>(i - integerStart);
    text.append(s.substr(integerStart, i - integerStart));
    if (i < s.size() && s[i] == '.') {
        text += '.';
        ++i;
        const std::size_t fractionStart = i;
        while (i < s.size() && IsDecimalDigit(s[i])) {
            seenSignificant = seenSignificant || s[i] != '0';
            ++i;
        }
        digits += static_cast<int>(i - fractionStart);
        text.append(s.substr(fractionStart, i - fractionStart));
    }
    if (digits == 0) return {};
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        bool negative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            negative = s[j] == '-';
            ++j;
        }
        const std::size_t exponentStart = j;
        while (j < s.size() && IsDecimalDigit(s[j])) ++j;
        if (j > exponentStart) {
            text += negative ? "e-" : "e";
            text.append(s.substr(exponentStart, j - exponentStart));
            i = j;
        }
    }

    ScannedNumber out;
    out.length = i;
    const char* first = text.data();
    const char* last = first + text.size();
    float value = 0.0f;
    // fast_float rounds as std::from_chars does but reports no range: a magnitude too large
    // comes back infinite, one too small to represent as zero.
    fast_float::from_chars(first, last, value, fast_float::chars_format::general);
    if (std::isinf(value) || std::fabs(value) >= NumberRangeLimit) {
        out.overflow = true;
        return out;
    }
    if (value == 0.0f && seenSignificant) return out;  // too small to represent: 0
    out.value = value;
    return out;
}

std::optional<ExactDecimal> ReadExactDecimal(std::string_view text) {
    if (text.empty() || ScanDecimalNumber(text).length != text.size()) return std::nullopt;
    ExactDecimal exact;
    std::size_t at = 0;
    if (text[at] == '+' || text[at] == '-') exact.negative = text[at++] == '-';
    bool afterPoint = false;
    for (; at < text.size() && (IsDecimalDigit(text[at]) || text[at] == '.'); ++at) {
        if (text[at] == '.') {
            afterPoint = true;
            continue;
        }
        if (afterPoint) --exact.power;
        if (exact.digits.empty() && text[at] == '0') continue;
        exact.digits += text[at];
    }
    if (at < text.size()) {  // the exponent, its letter first
        const long exponent = std::strtol(std::string(text.substr(at + 1)).c_str(), nullptr, 10);
        exact.power += static_cast<int>(std::clamp(exponent, -100000L, 100000L));
    }
    while (!exact.digits.empty() && exact.digits.back() == '0') {
        exact.digits.pop_back();
        ++exact.power;
    }
    return exact;
}

}  // namespace zenovar
