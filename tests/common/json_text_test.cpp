#include "common/json_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace zenovar {
namespace {

// Expected texts follow the JSON grammar (RFC 8259, section 7): the quote, the backslash and
// the control characters U+0000 to U+001F must be escaped; everything else may stand as it is.
TEST(JsonString, EscapesWhatJsonRequiresAndNothingElse) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"\""},
        {"Mercury", "\"Mercury\""},
        {"a \"b\" c", "\"a \\\"b\\\" c\""},
        {"C:\\OBJ", "\"C:\\\\OBJ\""},
        {std::string(1, '\0'), "\"\\u0000\""},
        {"\n\r\t", "\"\\u000a\\u000d\\u0009\""},
        {"\x1b[m\x1f", "\"\\u001b[m\\u001f\""},
        {" ~\x7f", "\" ~\x7f\""},       // the space, the tilde and DEL need no escape
        {"\xc3\xa9", "\"\xc3\xa9\""},  // UTF-8 bytes pass as they are
    };
    for (const auto& [text, json] : cases) EXPECT_EQ(JsonString(text), json) << text;
}

}  // namespace
}  // namespace zenovar
