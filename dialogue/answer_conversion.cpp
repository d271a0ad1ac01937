#include "dialogue/answer_conversion.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

namespace zenovar {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the notation and rewrites it in the form std::from_chars reads (no "+" sign, "e" for
// the exponent). Also tells on which side of 1 the magnitude lies, for a value out of range.
struct Normalised {
    bool valid = false;
    std::string text;
    bool magnitudeAtLeastOne = false;
};

Normalised Normalise(std::string_view s) {
    Normalised out;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') out.text += '-';
        ++i;
    }
    int integerDigits = 0;
    int fractionDigits = 0;
    int firstSignificant = 0;  // power of ten of the first non-zero digit, once seen
    bool seenSignificant = false;
    int power = 0;
    const std::size_t integerStart = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    integerDigits = static_cast<int>(i - integerStart);
    for (std::size_t k = integerStart; k < i; ++k) {
        if (!seenSignificant && s[k] != '0') {
            seenSignificant = true;
            firstSignificant = static_cast<int>(i - k) - 1;
        }
    }
    out.text.append(s.substr(integerStart, i - integerStart));
    if (i < s.size() && s[i] == '.') {
        out.text += '.';
        ++i;
        const std::size_t fractionStart = i;
        while (i < s.size() && IsDigit(s[i])) {
            if (!seenSignificant && s[i] != '0') {
                seenSignificant = true;
                firstSignificant = -static_cast<int>(i - fractionStart) - 1;
            }
            ++i;
        }
        fractionDigits = static_cast<int>(i - fractionStart);
        out.text.append(s.substr(fractionStart, i - fractionStart));
    }
    if (integerDigits + fractionDigits == 0) return out;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        out.text += 'e';
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negative = s[i] == '-';
            if (negative) out.text += '-';
            ++i;
        }
        const std::size_t exponentStart = i;
        while (i < s.size() && IsDigit(s[i])) {
            // Saturate: only the side of 1 matters once the value is out of range.
            if (power < 100000) power = power * 10 + (s[i] - '0');
            ++i;
        }
        if (i == exponentStart) return out;
        if (negative) power = -power;
        out.text.append(s.substr(exponentStart, i - exponentStart));
    }
    if (i != s.size()) return out;
    out.valid = true;
    out.magnitudeAtLeastOne = seenSignificant && firstSignificant + power >= 0;
    return out;
}

}  // namespace

NumberAnswer ConvertNumberAnswer(std::string_view line) {
    const std::string_view text = TrimBlanks(line);
    if (text.empty()) return {AnswerStatus::Accepted, 0.0f};
    const Normalised normalised = Normalise(text);
    if (!normalised.valid) return {AnswerStatus::Redo, 0.0f};

    float value = 0.0f;
    const char* first = normalised.text.data();
    const char* last = first + normalised.text.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (end != last) return {AnswerStatus::Redo, 0.0f};
    if (error == std::errc::result_out_of_range) {
        if (normalised.magnitudeAtLeastOne) return {AnswerStatus::Overflow, 0.0f};
        return {AnswerStatus::Accepted, 0.0f};  // too small to represent
    }
    if (error != std::errc{}) return {AnswerStatus::Redo, 0.0f};
    if (std::fabs(value) >= NumberRangeLimit) return {AnswerStatus::Overflow, 0.0f};
    return {AnswerStatus::Accepted, value};
}

TextAnswer ConvertTextAnswer(std::string_view line) {
    std::string_view text = line;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (!text.empty() && text.front() == '"') {
        text.remove_prefix(1);
        const auto closing = text.find('"');
        if (closing == std::string_view::npos) return {AnswerStatus::Accepted, std::string(text)};
        // After the closing quote only blanks may follow; anything else is a second value.
        if (!TrimBlanks(text.substr(closing + 1)).empty()) return {AnswerStatus::Redo, {}};
        return {AnswerStatus::Accepted, std::string(text.substr(0, closing))};
    }
    if (text.find(',') != std::string_view::npos) return {AnswerStatus::Redo, {}};
    return {AnswerStatus::Accepted, std::string(TrimBlanks(text))};
}

}  // namespace zenovar
