#pragma once
// How a typed line becomes a number or a text. Shared by the dialogue's reads and by every
// other entry of observing values, so that all of them accept exactly the same answers.
#include <string>
#include <string_view>

#include "common/number_scan.hpp"

namespace zenovar {

enum class AnswerStatus { Accepted, Redo, Overflow };

struct NumberAnswer {
    AnswerStatus status = AnswerStatus::Redo;
    float value = 0.0f;
};

struct TextAnswer {
    AnswerStatus status = AnswerStatus::Redo;  // never Overflow
    std::string text;
};

// Blanks around the number are ignored and an empty line is 0. Accepted: an optional sign,
// digits with at most one point, and an optional exponent (E or D, either case, with its own
// sign). Anything else, a comma included, asks for the line again.
NumberAnswer ConvertNumberAnswer(std::string_view line);

// The text from its first non-blank character, trailing blanks removed; a text that begins with
// a double quote runs to the next one. A comma outside quotes makes two values.
TextAnswer ConvertTextAnswer(std::string_view line);

}  // namespace zenovar
