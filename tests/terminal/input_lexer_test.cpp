#include "terminal/input_lexer.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace zenovar {
namespace {

// A token as text, so that a case reads as the grammar does and a failure shows what came.
std::string Show(const InputToken& token) {
    using Kind = InputToken::Kind;
    const std::string body(token.body);
    switch (token.kind) {
        case Kind::Byte: return "byte " + std::to_string(token.byte);
        case Kind::Character: return "character";
        case Kind::Escape: return "escape";
        case Kind::Alt: return std::string("alt ") + static_cast<char>(token.byte);
        case Kind::SequenceKey:
            return token.final == 0 ? "key CSI " + body + " cut"
                                    : "key CSI " + body + " " + static_cast<char>(token.final);
        case Kind::SingleShift: return token.final == 0 ? "key SS3 cut" : std::string("key SS3 ") + static_cast<char>(token.final);
        case Kind::Report:
            return std::string("report ") + (token.marker == 0 ? '-' : token.marker) + " " + body + " " +
                   static_cast<char>(token.final);
        case Kind::ControlString: return std::string("string ") + token.opener + " " + body;
    }
    return "?";
}

std::vector<std::string> Feed(InputLexer& lexer, std::string_view bytes) {
    std::vector<std::string> tokens;
    for (const char byte : bytes)
        for (const InputToken& token : lexer.feed(byte)) tokens.push_back(Show(token));
    return tokens;
}

struct LexCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> tokens;  // before any time-out
    bool pending = false;             // the end may still go on
    const char* flushed = nullptr;    // what declaring the end complete makes, if anything
};

void PrintTo(const LexCase& c, std::ostream* out) { *out << c.what; }

const std::string Long(300, '1');

// The expected tokens follow the grammar of the escape sequences (ECMA-48): a control sequence
// is CSI (ESC [), parameter bytes 0x30-0x3F (a first one of '<' to '?' a private marker),
// intermediate bytes 0x20-0x2F and one final byte 0x40-0x7E; SS3 (ESC O) takes exactly one
// byte; DCS (ESC P), SOS (ESC X), OSC (ESC ]), PM (ESC ^) and APC (ESC _) open a control string
// of bytes from 0x20 up, ended by ST (ESC \) or, as terminals also end OSC, by BEL; a control
// string holds no other control byte. The reports are the answers to the start-up questions:
// device attributes (CSI ? ... c primary, CSI > ... c secondary), window sizes (CSI ... t), the
// graphics attributes (CSI ? ... S). UTF-8 gives a lead byte 0xC2-0xF4 its 1 to 3 continuation
// bytes 0x80-0xBF.
const LexCase Cases[] = {
    {"plain bytes", "a\r\x03", {"byte 97", "byte 13", "byte 3"}},
    {"a two-byte and a four-byte character", "\xc3\xa9\xf0\x9f\x98\x80x", {"character", "character", "byte 120"}},
    {"a character cut short by a plain byte", "\xe2\x82x", {"character", "byte 120"}},
    {"a continuation byte alone", "\x80", {"byte 128"}},
    {"an arrow, bare", "\x1b[D", {"key CSI  D"}},
    {"an arrow with a modifier", "\x1b[1;5C", {"key CSI 1;5 C"}},
    {"a function key", "\x1b[15~", {"key CSI 15 ~"}},
    {"an intermediate byte", "\x1b[2 q", {"key CSI 2  q"}},
    {"a keypad arrow as SS3", "\x1bOC", {"key SS3 C"}},
    {"SS3 takes one byte only", "\x1bOPx", {"key SS3 P", "byte 120"}},
    {"Alt and a key", "\x1bx\x1b~", {"alt x", "alt ~"}},
    {"primary device attributes", "\x1b[?62;4;22c", {"report ? ?62;4;22 c"}},
    {"secondary device attributes", "\x1b[>1;10;0c", {"report > >1;10;0 c"}},
    {"cell size", "\x1b[6;16;8t", {"report - 6;16;8 t"}},
    {"text area size", "\x1b[4;600;800t", {"report - 4;600;800 t"}},
    {"largest sixel picture", "\x1b[?2;0;1000;1000S", {"report ? ?2;0;1000;1000 S"}},
    {"c without a marker is a key", "\x1b[c", {"key CSI  c"}},
    {"APC ended by ST", "\x1b_Gi=31;OK\x1b\\", {"string _ Gi=31;OK"}},
    {"OSC ended by BEL", "\x1b]11;rgb:0/0/0\x07", {"string ] 11;rgb:0/0/0"}},
    {"DCS, SOS and PM", "\x1bP1$r0m\x1b\\\x1bXs\x1b\\\x1b^p\x07",
     {"string P 1$r0m", "string X s", "string ^ p"}},
    {"a string holds bytes above ASCII", "\x1b]2;\xc3\xa9\x1b\\", {"string ] 2;\xc3\xa9"}},
    {"answers between keys", "a\x1b[?6c\x1b[Db", {"byte 97", "report ? ?6 c", "key CSI  D", "byte 98"}},
    // ESC and a control byte: the control byte is no part of an escape, so ESC stands alone.
    {"ESC and the break key", "\x1b\x03", {"escape", "byte 3"}},
    {"two ESC before an arrow", "\x1b\x1b[A", {"escape", "key CSI  A"}},
    {"ESC and a byte above ASCII", "\x1b\xc3\xa9", {"escape", "character"}},
    // A control byte inside a control sequence cuts it short; it is read afresh.
    {"the break key inside a report", "\x1b[?62\x03;4c", {"key CSI ?62 cut", "byte 3", "byte 59", "byte 52", "byte 99"}},
    {"ESC inside a control sequence", "\x1b[1\x1b[B", {"key CSI 1 cut", "key CSI  B"}},
    {"a byte above ASCII inside a control sequence", "\x1b[1\xc3\xa9", {"key CSI 1 cut", "character"}},
    // A control string cut short is no answer and no key; the byte that cut it is read afresh.
    {"the break key inside a control string", "\x1b_Gi=31\x03x", {"byte 3", "byte 120"}},
    {"ESC and not ST inside a control string", "\x1b_Gi=31\x1b[A", {"key CSI  A"}},
    {"ESC ESC inside a control string", "\x1b_G\x1b\x1bx", {"escape", "alt x"}},
    {"an over-long report keeps its first bytes", "\x1b[?" + Long + "c", {"report ? ?" + Long.substr(0, 255) + " c"}},
    {"an over-long string keeps its first bytes", "\x1b]" + Long + "\x07", {"string ] " + Long.substr(0, 256)}},
    // What declaring the end complete makes.
    {"a lone ESC", "\x1b", {}, true, "escape"},
    {"ESC and a string opener alone", "\x1bP", {}, true, "alt P"},
    {"an unfinished control sequence", "\x1b[?6", {}, true, "key CSI ?6 cut"},
    {"ESC O alone", "\x1bO", {}, true, "key SS3 cut"},
    {"an unfinished character", "\xe2\x82", {}, true, "character"},
    {"an unfinished control string", "\x1b_Gi=31;O", {}, true},
    {"a control string up to ESC", "\x1b_G\x1b", {}, true},
};

class Lexing : public ::testing::TestWithParam<LexCase> {};

TEST_P(Lexing, GivesTheGrammarsTokens) {
    const LexCase& c = GetParam();
    InputLexer lexer;
    EXPECT_EQ(Feed(lexer, c.bytes), c.tokens) << c.what;
    EXPECT_EQ(lexer.pending(), c.pending) << c.what;
    const std::optional<InputToken> flushed = lexer.flush();
    EXPECT_EQ(flushed ? Show(*flushed) : std::string("nothing"), c.flushed ? c.flushed : "nothing") << c.what;
    EXPECT_FALSE(lexer.pending()) << c.what;
    EXPECT_FALSE(lexer.flush().has_value()) << c.what;
}

// A read may end after any byte: the lexer that read the first part, carried on (or copied
// and the copy carried on), gives the same tokens as one that read it all at once.
TEST_P(Lexing, GivesTheSameTokensSplitAtEveryByte) {
    const LexCase& c = GetParam();
    for (std::size_t split = 0; split <= c.bytes.size(); ++split) {
        InputLexer first;
        std::vector<std::string> tokens = Feed(first, std::string_view(c.bytes).substr(0, split));
        InputLexer second = first;
        for (std::string& token : Feed(second, std::string_view(c.bytes).substr(split))) tokens.push_back(token);
        EXPECT_EQ(tokens, c.tokens) << c.what << ", split after " << split << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Bytes, Lexing, ::testing::ValuesIn(Cases));

TEST(InputLexer, OnlyReportsAndControlStringsAreAnswers) {
    InputLexer lexer;
    std::vector<bool> keys;
    for (const char byte : std::string("a\x1b[D\x1b[?6c\x1b_G\x1b\\\x1bOC\x1b[6;1;1t\x1bx"))
        for (const InputToken& token : lexer.feed(byte)) keys.push_back(token.isKey());
    EXPECT_EQ(keys, (std::vector<bool>{true, true, false, false, true, false, true}));
}

}  // namespace
}  // namespace zenovar
