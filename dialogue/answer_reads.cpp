#include "dialogue/answer_reads.hpp"

#include "dialogue/answer_conversion.hpp"

namespace zenovar {

namespace {
constexpr std::string_view RedoMessage = "?Redo from start";
constexpr std::string_view OverflowMessage = "Overflow";
}  // namespace

namespace {
// The given answer once, then the keyboard's lines.
std::string NextLine(TextConsole& console, std::string_view prompt, std::optional<std::string>& given) {
    if (!given) return console.readLine(prompt);
    const std::string line = console.typedLine(prompt, *given);
    given.reset();
    return line;
}
}  // namespace

float ReadNumber(TextConsole& console, std::optional<std::string> given) {
    for (;;) {
        const NumberAnswer answer = ConvertNumberAnswer(NextLine(console, {}, given));
        if (answer.status == AnswerStatus::Accepted) return answer.value;
        if (answer.status == AnswerStatus::Overflow) console.screen().writeLine(OverflowMessage);
        console.screen().writeLine(RedoMessage);
    }
}

std::string ReadText(TextConsole& console, std::string_view prompt, std::optional<std::string> given) {
    for (;;) {
        TextAnswer answer = ConvertTextAnswer(NextLine(console, prompt, given));
        if (answer.status == AnswerStatus::Accepted) return std::move(answer.text);
        console.screen().writeLine(RedoMessage);
    }
}

}  // namespace zenovar
