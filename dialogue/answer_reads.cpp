/*
 * Repeats a console read until the conversion accepts the line, reporting each refusal on the
 * console's screen.
 */
#include "dialogue/answer_reads.hpp"

#include "dialogue/answer_conversion.hpp"

namespace zenovar {

namespace {
constexpr std::string_view RedoMessage = "?Redo from start";
constexpr std::string_view OverflowMessage = "Overflow";
}  // namespace

float ReadNumber(TextConsole& console) {
    for (;;) {
        const NumberAnswer answer = ConvertNumberAnswer(console.readLine());
        if (answer.status == AnswerStatus::Accepted) return answer.value;
        // Falls through to the redo message, so an answer of 1e39 writes two lines before the next
        // read.
        if (answer.status == AnswerStatus::Overflow) console.screen().writeLine(OverflowMessage);
        console.screen().writeLine(RedoMessage);
    }
}

std::string ReadText(TextConsole& console, std::string_view prompt) {
    for (;;) {
        TextAnswer answer = ConvertTextAnswer(console.readLine(prompt));
        if (answer.status == AnswerStatus::Accepted) return std::move(answer.text);
        // Text conversion never overflows, so Redo is the only refusal left here.
        console.screen().writeLine(RedoMessage);
    }
}

}  // namespace zenovar
