#pragma once
// The start-up dialogue typed in full at the real program on a pseudo-terminal, by any player
// that waits for text on the screen and answers prompts (waitFor, answer, type, output).
#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

namespace zenovar::testing {

// Title, then 1985 March 1, 22 h UT, 80 W, 40 N, facing south entered in full with the given
// plot option (and, for option 3, the object file); returns where the output stood when the
// last answer was typed.
template <class Player>
std::size_t EnterMarch1985(Player& terminal, std::string_view option = "1", std::string_view objectFile = {}) {
    EXPECT_TRUE(terminal.waitFor("Press any key to begin"));
    std::size_t from = terminal.output().size();
    terminal.type("x");
    EXPECT_TRUE(terminal.answer("Year (1975-2000): ?", "1985", from));
    EXPECT_TRUE(terminal.answer("Month (1-12): ?", "3", from));
    EXPECT_TRUE(terminal.answer("Day (1-31): ?", "1", from));
    EXPECT_TRUE(terminal.answer("Hour (0-24): ?", "22", from));
    EXPECT_TRUE(terminal.answer("West Longitude (0-360): ?", "80", from));
    EXPECT_TRUE(terminal.answer("Latitude (+90--90): ?", "40", from));
    EXPECT_TRUE(terminal.answer("HORIZON (N-E-S-W):?", "s", from));
    EXPECT_TRUE(terminal.answer("Enter Option: ?", option, from));
    if (!objectFile.empty()) {
        EXPECT_TRUE(terminal.answer("enter file name:?", objectFile, from));
    }
    return from;
}

}  // namespace zenovar::testing
