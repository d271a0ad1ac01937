/*
 * Checks the escaping of quotes, backslashes, control characters and non-ASCII bytes, with
 * printable text left alone.
 */
#include "common/message_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zenovar {
namespace {

TEST(EscapedForMessage, LeavesPrintableTextAndEscapesEverythingThatCouldBreakTheLine) {
    // The zero byte is appended by count, since a string built from a plain literal would end
    // before it.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"--latitude=40.5 ~!", "--latitude=40.5 ~!"},
        {"say \"hi\" \\o/", "say \\\"hi\\\" \\\\o/"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {std::string("\x1b[2J\x7f", 5) + std::string(1, '\0'), "\\x1b[2J\\x7f\\x00"},
        {"\xc3\xa9", "\\xc3\\xa9"},  // UTF-8 e acute: two bytes of the upper half
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(EscapedForMessage(text), shown) << text;
}

}  // namespace
}  // namespace zenovar
