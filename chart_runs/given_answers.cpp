#include "chart_runs/given_answers.hpp"

#include <algorithm>

#include "platform/text_console.hpp"

namespace zenovar {

bool AnyGivenAnswer(const GivenAnswers& given) {
    return std::any_of(given.bySlot.begin(), given.bySlot.end(), [](const auto& answer) { return answer.has_value(); });
}

std::optional<std::string> TakeGivenAnswer(GivenAnswers& given, AnswerSlot slot) {
    std::optional<std::string> answer = std::move(given.bySlot[static_cast<std::size_t>(slot)]);
    if (!answer) {
        given = GivenAnswers{};
        return std::nullopt;
    }
    given.bySlot[static_cast<std::size_t>(slot)].reset();
    return answer;
}

std::string_view GivenAnswerRefusal(std::string_view value) {
    // A line end would be Enter: the answer would go on to answer the prompts after its own.
    if (value.find_first_of("\r\n") != std::string_view::npos) return "holds a line end";
    if (value.size() > MaxLineLength) return "is longer than the 255 characters a prompt takes";
    // The read echoes printable ASCII only; anything else would be dropped and the rest typed.
    if (std::any_of(value.begin(), value.end(), [](char c) { return c < ' ' || c > '~'; }))
        return "holds a character the keyboard cannot type";
    return {};
}

AddressAnswers AnswersFromAddress(const std::function<std::optional<std::string>(std::string_view name)>& valueOf) {
    AddressAnswers address;
    for (std::size_t slot = 0; slot < AnswerNames.size(); ++slot) {
        std::optional<std::string> value = valueOf(AnswerNames[slot]);
        if (!value) continue;
        if (const std::string_view reason = GivenAnswerRefusal(*value); !reason.empty()) {
            address.refused += address.refused.empty() ? "The link's answers were not typed: " : "; ";
            address.refused += std::string(AnswerNames[slot]) + "= " + std::string(reason);
        }
        address.given.bySlot[slot] = std::move(value);
    }
    if (!address.refused.empty()) {
        address.refused += '.';
        address.given = GivenAnswers{};
    }
    return address;
}

}  // namespace zenovar
