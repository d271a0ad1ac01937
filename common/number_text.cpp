#include "common/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zenovar {

namespace {

constexpr int SignificantDigits = 7;

struct RoundedDecimal {
    std::string digits;  // 1 to 7 digits, no trailing zeros
    int lastExponent;    // power of ten of the last digit kept
};

// Rounds half up on the exact decimal value of the float. Every float is a dyadic rational
// whose decimal expansion has well under 120 significant digits, so printing its (exactly
// widened) double with 120 digits yields the exact expansion and the eighth digit decides.
// The C library's printf conversion is exact in every C library the program is built with.
RoundedDecimal RoundToSevenDigits(float magnitude) {
    char buffer[160];
    const int length = std::snprintf(buffer, sizeof buffer, "%.120e", static_cast<double>(magnitude));
    const std::string_view text(buffer, static_cast<std::size_t>(length));
    // text is "d.ddd...e+XX"
    const auto exponentAt = text.find('e');
    int exponent = std::atoi(std::string(text.substr(exponentAt + 1)).c_str());
    std::string digits;
    digits.push_back(text[0]);
    for (std::size_t i = 2; digits.size() < SignificantDigits + 1; ++i) digits.push_back(text[i]);
    const bool roundUp = digits.back() >= '5';
    digits.pop_back();
    if (roundUp) {
        int i = SignificantDigits - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int n = static_cast<int>(digits.size());
    return {digits, exponent - (n - 1)};
}

}  // namespace

std::string NumberText(float value) {
    if (std::isnan(value)) return " NaN";
    std::string text(1, std::signbit(value) && value != 0.0f ? '-' : ' ');
    if (std::isinf(value)) return text + "INF";
    if (value == 0.0f) return text + "0";

    // Whole numbers of up to seven digits are their own decimal digits; the chart writes two
    // of them for every mark it positions, so they skip the exact expansion below.
    const float magnitude = std::fabs(value);
    if (magnitude < 1e7f && magnitude == std::floor(magnitude)) {
        char digits[8];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long>(magnitude)).ptr;
        return text.append(digits, end);
    }

    const RoundedDecimal rounded = RoundToSevenDigits(magnitude);
    const int n = static_cast<int>(rounded.digits.size());
    const int e = rounded.lastExponent;
    if (e >= -7 && n + e <= 7) {
        if (e >= 0) {
            text += rounded.digits;
            text.append(static_cast<std::size_t>(e), '0');
        } else if (n + e > 0) {
            text += rounded.digits.substr(0, static_cast<std::size_t>(n + e));
            text += '.';
            text += rounded.digits.substr(static_cast<std::size_t>(n + e));
        } else {
            text += '.';
            text.append(static_cast<std::size_t>(-(n + e)), '0');
            text += rounded.digits;
        }
        return text;
    }
    text += rounded.digits[0];
    if (n > 1) {
        text += '.';
        text += rounded.digits.substr(1);
    }
    const int shown = e + n - 1;
    text += 'E';
    text += shown < 0 ? '-' : '+';
    const int shownMagnitude = std::abs(shown);
    text += static_cast<char>('0' + shownMagnitude / 10);
    text += static_cast<char>('0' + shownMagnitude % 10);
    return text;
}

std::string BareNumberText(float value) {
    std::string text = NumberText(value);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

void WriteItem(LineSink& line, std::string_view text) {
    const int column = line.column();
    if (column > 0 && column + static_cast<int>(text.size()) > LineWidth) line.lineEnd();
    line.write(text);
}

void WriteNumberItem(LineSink& line, float value) { WriteItem(line, NumberText(value) + " "); }

void NextZone(LineSink& line) {
    const int column = line.column();
    const int next = (column / PrintZoneWidth + 1) * PrintZoneWidth;
    if (LineWidth - next < PrintZoneWidth) {
        line.lineEnd();
        return;
    }
    line.write(std::string(static_cast<std::size_t>(next - column), ' '));
}

}  // namespace zenovar
