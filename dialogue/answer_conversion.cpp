#include "dialogue/answer_conversion.hpp"

#include "common/number_scan.hpp"

namespace zenovar {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

NumberAnswer ConvertNumberAnswer(std::string_view line) {
    const std::string_view text = TrimBlanks(line);
    if (text.empty()) return {AnswerStatus::Accepted, 0.0f};
    const ScannedNumber number = ScanDecimalNumber(text);
    // The whole answer must be the number: blanks inside, a second value or a stray letter
    // ask for the line again.
    if (number.length == 0 || number.length != text.size()) return {AnswerStatus::Redo, 0.0f};
    if (number.overflow) return {AnswerStatus::Overflow, 0.0f};
    return {AnswerStatus::Accepted, number.value};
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
