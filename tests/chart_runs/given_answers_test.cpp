#include "chart_runs/given_answers.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace zenovar {
namespace {

// An address's values by name, as a page's URLSearchParams would give them.
AddressAnswers FromAddress(const std::map<std::string, std::string, std::less<>>& values) {
    return AnswersFromAddress([&values](std::string_view name) -> std::optional<std::string> {
        const auto found = values.find(name);
        if (found == values.end()) return std::nullopt;
        return found->second;
    });
}

TEST(GivenAnswerRefusal, SaysWhyAPromptCannotTakeAValue) {
    struct Case {
        std::string value;
        std::string_view reason;
    };
    const Case cases[] = {
        {"1985", ""},
        {"", ""},  // an empty line is an answer (0, or an empty text)
        {" -33.5 ", ""},
        {std::string(255, '9'), ""},
        {std::string(256, '9'), "is longer than the 255 characters a prompt takes"},
        {"1985\r3", "holds a line end"},
        {"9\n", "holds a line end"},
        {"\r" + std::string(300, '9'), "holds a line end"},
        {"\xC3\xBCn\xC3\xAF.txt", "holds a character the keyboard cannot type"},  // "ünï.txt" in UTF-8
        {std::string("a\0b", 3), "holds a character the keyboard cannot type"},
        {"\x7F", "holds a character the keyboard cannot type"},
        {"~ !", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GivenAnswerRefusal(c.value), c.reason) << c.value;
}

TEST(AnswersFromAddress, TakesEveryNamedValueInItsSlot) {
    const AddressAnswers address = FromAddress({{"year", "1985"}, {"file", "MINE.TXT"}, {"other", "x"}});
    EXPECT_EQ(address.refused, "");
    EXPECT_EQ(address.given.bySlot[static_cast<std::size_t>(AnswerSlot::Year)], "1985");
    EXPECT_EQ(address.given.bySlot[static_cast<std::size_t>(AnswerSlot::ObjectFile)], "MINE.TXT");
    EXPECT_FALSE(address.given.bySlot[static_cast<std::size_t>(AnswerSlot::Month)].has_value());
}

TEST(AnswersFromAddress, OneValueNoPromptTakesRefusesThemAllSayingWhich) {
    const AddressAnswers address = FromAddress({{"year", "1985\r3\r1"}, {"month", "3"}, {"file", "\xE2\x98\x85.txt"}});
    EXPECT_FALSE(AnyGivenAnswer(address.given));
    EXPECT_EQ(address.refused,
              "The link's answers were not typed: year= holds a line end; "
              "file= holds a character the keyboard cannot type.");
}

}  // namespace
}  // namespace zenovar
