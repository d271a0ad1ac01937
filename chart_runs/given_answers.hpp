#pragma once
// Answers given before the dialogue runs, as a page's address gives them ("?year=1985&..."):
// each answers its own prompt the first time the entry asks it, as though its keys were typed,
// and nothing else. A prompt that finds no answer, or comes again after a refused one, is the
// person's, and so is every prompt after it.
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zenovar {

// The prompts an answer may be given for, in the order a full entry asks them.
enum class AnswerSlot { Year, Month, Day, Hour, WestLongitude, Latitude, Horizon, PlotOption, ObjectFile };

// The name that gives each slot's answer in an address; the page's shared links are made of
// these, so a changed prompt never changes a link.
inline constexpr std::array<std::string_view, 9> AnswerNames = {"year", "month", "day",    "hour", "west",
                                                                "lat",  "facing", "plot", "file"};

constexpr std::string_view AnswerName(AnswerSlot slot) { return AnswerNames[static_cast<std::size_t>(slot)]; }

struct GivenAnswers {
    std::array<std::optional<std::string>, AnswerNames.size()> bySlot;
};

// Reads bySlot: whether any answer is still waiting for its prompt.
bool AnyGivenAnswer(const GivenAnswers& given);

// Reads and writes bySlot: the slot's answer, used up; when the slot has none, every answer
// is dropped, since from here on the person answers.
std::optional<std::string> TakeGivenAnswer(GivenAnswers& given, AnswerSlot slot);

// Why a prompt cannot take `value` as typed keys ("holds a line end", ...); empty when it can.
std::string_view GivenAnswerRefusal(std::string_view value);

// An address's answers, or none of them with the reason when one of its values cannot be typed.
struct AddressAnswers {
    GivenAnswers given;
    std::string refused;  // the page's notice; empty when every value was taken
};

// Reads each name's value through `valueOf` (nothing for a name the address lacks).
AddressAnswers AnswersFromAddress(const std::function<std::optional<std::string>(std::string_view name)>& valueOf);

}  // namespace zenovar
