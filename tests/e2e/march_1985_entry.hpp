#pragma once
// The start-up dialogue typed in full at the real program on a pseudo-terminal, by any player
// that waits for text on the screen and answers prompts (waitFor, answer, type, output).
#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>
#include <utility>

namespace zenovar::testing {

// The dialogue's prompts in order, each with its answer for 1985 March 1, 22 h UT, 80 W, 40 N,
// facing south.
inline constexpr std::pair<std::string_view, std::string_view> March1985Answers[] = {
    {"Year (1975-2000): ?", "1985"},   {"Month (1-12): ?", "3"},
    {"Day (1-31): ?", "1"},            {"Hour (0-24): ?", "22"},
    {"West Longitude (0-360): ?", "80"}, {"Latitude (+90--90): ?", "40"},
    {"HORIZON (N-E-S-W):?", "s"},
};

// Title, then 1985 March 1 answered up to the given prompt of the dialogue, which is waited
// for and left unanswered; returns where the output stood when the last key was typed.
template <class Player>
std::size_t EnterMarch1985UpTo(Player& terminal, std::string_view prompt) {
    EXPECT_TRUE(terminal.waitFor("Press any key to begin"));
    std::size_t from = terminal.output().size();
    terminal.type("x");
    for (const auto& [asked, answer] : March1985Answers) {
        if (asked == prompt) break;
        EXPECT_TRUE(terminal.answer(asked, answer, from));
    }
    EXPECT_TRUE(terminal.waitFor(prompt, from));
    return from;
}

// Title, then 1985 March 1 entered in full with the given plot option (and, for option 3, the
// object file); returns where the output stood when the last answer was typed.
template <class Player>
std::size_t EnterMarch1985(Player& terminal, std::string_view option = "1", std::string_view objectFile = {}) {
    std::size_t from = EnterMarch1985UpTo(terminal, "Enter Option: ?");
    EXPECT_TRUE(terminal.answer("Enter Option: ?", option, from));
    if (!objectFile.empty()) {
        EXPECT_TRUE(terminal.answer("enter file name:?", objectFile, from));
    }
    return from;
}

}  // namespace zenovar::testing
