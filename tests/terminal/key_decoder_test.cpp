/*
 * Checks that bytes read from a terminal turn into the right keys, however the bytes are split and
 * wherever the input stops. Two tables drive most of it: one feeds whole inputs, once in a single
 * call and once byte by byte, and the other puts a flush between two inputs to stand for a
 * time-out. The table tests build a fresh KeyDecoder, feed it, empty its queue with drain and
 * compare both sides as text made by show. The single tests at the end cover flush's return value,
 * the queue and each possible byte value.
 */
#include "terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zenovar {
namespace {

using Kind = Key::Kind;

// Short names keep the tables readable. Only Escape, Left and Right are expected by name here; the
// other cursor and function keys are expected as plain Other.
const Key Enter = Key::Of(Kind::Enter);
const Key Back = Key::Of(Kind::Backspace);
const Key Brk = Key::Of(Kind::Break);
const Key Other = Key::Of(Kind::Other);
const Key Esc = Key::OtherNamed(Key::Named::Escape);
const Key Left = Key::OtherNamed(Key::Named::Left);
const Key Right = Key::OtherNamed(Key::Named::Right);
Key C(char c) { return Key::Char(c); }

// Takes keys in queue order until none is left. An unfinished sequence is not a key yet, so
// draining between two bytes must not disturb it; the byte-by-byte test relies on that.
std::vector<Key> drain(KeyDecoder& decoder) {
    std::vector<Key> keys;
    while (auto key = decoder.take()) keys.push_back(*key);
    return keys;
}

// Makes one line of text from the keys, so that EXPECT_EQ can compare them and print a readable
// difference. Characters stand in quotes, so 1 and Enter give "'1' Enter " and a typed space can't
// be taken for a separator.
std::string show(const std::vector<Key>& keys) {
    std::string text;
    for (const Key& key : keys) {
        switch (key.kind) {
            case Kind::Character: text += std::string("'") + key.character + "' "; break;
            case Kind::Enter: text += "Enter "; break;
            case Kind::Backspace: text += "Back "; break;
            case Kind::Break: text += "Break "; break;
            case Kind::Other:
                // Any name but these three shows as plain Other, so the tables don't tell such a
                // key from an unnamed one.
                text += key.named == Key::Named::Escape ? "Escape "
                        : key.named == Key::Named::Left ? "Left "
                        : key.named == Key::Named::Right ? "Right "
                                                         : "Other ";
                break;
        }
    }
    return text;
}

// The input is a std::string and not a char pointer so that a row can hold a zero byte, given with
// an explicit length.
struct DecodeCase {
    const char* what;
    std::string bytes;
    std::vector<Key> keys;     // decoded before any time-out
    bool pendingAfter = false;  // an unfinished sequence is still held
};

class Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Decoding, GivesOneKeyPerPress) {
    const DecodeCase& c = GetParam();
    KeyDecoder decoder;
    decoder.feed(c.bytes);
    EXPECT_EQ(show(drain(decoder)), show(c.keys)) << c.what;
    // An input that gives no key may have been dropped or may still be held, and only this check
    // tells the two apart: a finished device answer gives no keys and false, a lone ESC no keys
    // and true.
    EXPECT_EQ(decoder.pending(), c.pendingAfter) << c.what;
}

// Fed byte by byte, the same input must give the same keys: a read may split anywhere.
TEST_P(Decoding, GivesTheSameKeysWhenBytesArriveOneByOne) {
    const DecodeCase& c = GetParam();
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (const char byte : c.bytes) {
        decoder.feed(byte);
        // A key taken here can't be withdrawn by a later byte. For "\r\n" the Enter comes out at
        // the CR, and the LF must then add nothing.
        for (const Key& key : drain(decoder)) keys.push_back(key);
    }
    EXPECT_EQ(show(keys), show(c.keys)) << c.what;
}

// A byte that cuts a key sequence short still counts by itself, so ESC [ 1 and Ctrl-C give Other
// and Break. The row of control bytes passes the length 6 because its zero byte would otherwise
// end the string. The row with UTF-8 cut short by ASCII splits its literal because "\x82a" would
// be read as a single hex escape.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Decoding,
    ::testing::Values(
        DecodeCase{"printable ASCII", "a Z~ 9", {C('a'), C(' '), C('Z'), C('~'), C(' '), C('9')}},
        DecodeCase{"carriage return", "1\r", {C('1'), Enter}},
        DecodeCase{"line feed", "1\n", {C('1'), Enter}},
        DecodeCase{"CR LF is one Enter", "1\r\n2\r\n", {C('1'), Enter, C('2'), Enter}},
        DecodeCase{"LF CR is two", "\n\r", {Enter, Enter}},
        DecodeCase{"two CRs are two", "\r\r", {Enter, Enter}},
        DecodeCase{"CR then key then LF", "\rx\n", {Enter, C('x'), Enter}},
        DecodeCase{"empty lines LF", "\n\n", {Enter, Enter}},
        DecodeCase{"delete and backspace bytes", "\x7f\x08", {Back, Back}},
        DecodeCase{"Ctrl-C", "1\x03", {C('1'), Brk}},
        DecodeCase{"other control bytes", std::string("\x01\x04\t\x1a\x00\x1c", 6),
                   {Other, Other, Other, Other, Other, Other}},
        DecodeCase{"cursor up CSI", "\x1b[A", {Other}},
        DecodeCase{"CSI with parameters", "\x1b[1;5D", {Other}},
        DecodeCase{"delete key", "\x1b[3~x", {Other, C('x')}},
        DecodeCase{"function key F5", "\x1b[15~", {Other}},
        DecodeCase{"CSI with intermediate byte", "\x1b[2 q", {Other}},
        DecodeCase{"SS3 F1", "\x1bOP", {Other}},
        DecodeCase{"SS3 keypad", "\x1bOA1", {Other, C('1')}},
        DecodeCase{"Alt+x", "\x1bx", {Other}},
        DecodeCase{"Alt+Backspace", "\x1b\x7f", {Other}},
        DecodeCase{"sequence mid-line", "19\x1b[D85\r", {C('1'), C('9'), Left, C('8'), C('5'), Enter}},
        DecodeCase{"two sequences back to back", "\x1b[A\x1b[B", {Other, Other}},
        DecodeCase{"ESC then Ctrl-C keeps the break", "\x1b\x03", {Esc, Brk}},
        DecodeCase{"ESC then Enter", "\x1b\r", {Esc, Enter}},
        DecodeCase{"ESC ESC [ A", "\x1b\x1b[A", {Esc, Other}},
        DecodeCase{"arrows as CSI", "\x1b[D\x1b[C", {Left, Right}},
        DecodeCase{"arrows as SS3", "\x1bOD\x1bOC", {Left, Right}},
        DecodeCase{"arrows with a modifier are other keys", "\x1b[1;2D\x1b[1;5C", {Other, Other}},
        DecodeCase{"CSI cut by Ctrl-C", "\x1b[1\x03", {Other, Brk}},
        DecodeCase{"SS3 cut by Enter", "\x1bO\r", {Other, Enter}},
        DecodeCase{"two-byte UTF-8", "\xc3\xa9x", {Other, C('x')}},
        DecodeCase{"three-byte UTF-8", "\xe2\x82\xac", {Other}},
        DecodeCase{"four-byte UTF-8", "\xf0\x9f\x98\x80!", {Other, C('!')}},
        DecodeCase{"stray continuation byte", "\x80\xbf", {Other, Other}},
        DecodeCase{"invalid lead bytes", "\xc0\xff", {Other, Other}},
        DecodeCase{"UTF-8 cut short by ASCII", "\xe2\x82" "a", {Other, C('a')}},
        DecodeCase{"lone ESC waits", "\x1b", {}, true},
        DecodeCase{"unfinished CSI waits", "\x1b[12", {}, true},
        DecodeCase{"unfinished SS3 waits", "\x1bO", {}, true},
        DecodeCase{"unfinished UTF-8 waits", "\xe2\x82", {}, true},
        // What terminals answer to the start-up questions is never a key, however late.
        DecodeCase{"device attributes with sixels", "\x1b[?62;4;22c", {}},
        DecodeCase{"secondary device attributes", "\x1b[>41;390;0c", {}},
        DecodeCase{"graphics geometry", "\x1b[?2;0;1000;1000S", {}},
        DecodeCase{"cell size report", "\x1b[6;20;10t", {}},
        DecodeCase{"window size report between keys", "1\x1b[4;600;800t2", {C('1'), C('2')}},
        DecodeCase{"kitty graphics answer", "\x1b_Gi=31;OK\x1b\\", {}},
        DecodeCase{"kitty graphics error then a key", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\1", {C('1')}},
        DecodeCase{"DCS answer", "\x1bP>|xterm(390)\x1b\\x", {C('x')}},
        DecodeCase{"OSC answer ended by BEL", "\x1b]11;rgb:0000/0000/0000\a\r", {Enter}},
        DecodeCase{"Ctrl-C cuts a control string and is kept", "\x1b_Gi=31\x03", {Brk}},
        DecodeCase{"a new escape cuts a control string", "\x1b_Gi=3\x1b[A", {Other}},
        DecodeCase{"unfinished control string waits", "\x1b_Gi=31;OK", {}, true},
        DecodeCase{"cursor keys still are keys", "\x1b[1;2R\x1b[5~", {Other, Other}}));

// One time-out: before is fed, the decoder is flushed, then after is fed. The expected keys are
// those of both parts together.
struct FlushCase {
    const char* what;
    std::string before;
    std::string after;
    std::vector<Key> keys;
};

class FlushingAfterTimeout : public ::testing::TestWithParam<FlushCase> {};

TEST_P(FlushingAfterTimeout, TurnsThePendingStartIntoOneKey) {
    const FlushCase& c = GetParam();
    KeyDecoder decoder;
    decoder.feed(c.before);
    decoder.flush();
    // Checked ahead of the second input, which could itself leave something held.
    EXPECT_FALSE(decoder.pending());
    decoder.feed(c.after);
    EXPECT_EQ(show(drain(decoder)), show(c.keys)) << c.what;
}

// A flush ends the held start for good: ESC [ 1, a flush and 2 give Other and '2', though without
// the flush the 2 would be one more parameter. ESC _ alone may be Alt and a key, so it gives
// Other, but once a control string has content the flush drops it and makes no key.
INSTANTIATE_TEST_SUITE_P(
    Timeouts, FlushingAfterTimeout,
    ::testing::Values(FlushCase{"lone ESC then a letter is two keys", "\x1b", "x", {Esc, C('x')}},
                      FlushCase{"lone ESC then a sequence", "\x1b", "\x1b[A", {Esc, Other}},
                      FlushCase{"partial CSI", "\x1b[1", "2", {Other, C('2')}},
                      FlushCase{"partial UTF-8", "\xe2", "\x82", {Other, Other}},
                      FlushCase{"Alt+_ is a key press", "\x1b_", "x", {Other, C('x')}},
                      FlushCase{"Alt+P is a key press", "\x1bP", "", {Other}},
                      FlushCase{"an answer cut short is dropped", "\x1b_Gi=31;O", "x", {C('x')}},
                      FlushCase{"an answer without its backslash is dropped", "\x1bP>|xterm\x1b", "y", {C('y')}},
                      FlushCase{"nothing pending", "ab", "c", {C('a'), C('b'), C('c')}}));

TEST(KeyDecoder, FlushTellsWhetherItMadeAKey) {
    KeyDecoder decoder;
    EXPECT_FALSE(decoder.flush());
    decoder.feed("\x1b");
    EXPECT_TRUE(decoder.flush());
    EXPECT_FALSE(decoder.flush());
    // Nothing was taken, so the one key is still queued, and the two flushes with nothing held
    // added none.
    EXPECT_EQ(decoder.queued(), 1u);
}

// A CR before an ESC time-out must not swallow a later LF typed as its own key.
TEST(KeyDecoder, LineFeedIsOnlySwallowedDirectlyAfterCarriageReturn) {
    KeyDecoder decoder;
    // The ESC stands between CR and LF, so the LF no longer completes a line end and must give its
    // own Enter, unlike "\r\n" in the table above.
    decoder.feed("\r\x1b");
    decoder.flush();
    decoder.feed("\n");
    EXPECT_EQ(show(drain(decoder)), show({Enter, Esc, Enter}));
}

TEST(KeyDecoder, NoByteEverBecomesANonPrintableCharacterKey) {
    for (int byte = 0; byte < 256; ++byte) {
        KeyDecoder decoder;
        decoder.feed(static_cast<char>(byte));
        // ESC and the UTF-8 lead bytes are held until more input comes; the flush makes them give
        // their key, so the count below holds for all 256 values.
        decoder.flush();
        const auto keys = drain(decoder);
        // An ASSERT and not an EXPECT, since the lines below read keys[0] and must not run on an
        // empty vector.
        ASSERT_EQ(keys.size(), 1u) << "byte " << byte;
        if (keys[0].kind == Kind::Character) {
            EXPECT_GE(keys[0].character, ' ') << "byte " << byte;
            EXPECT_LE(keys[0].character, '~') << "byte " << byte;
        }
    }
}

TEST(KeyDecoder, SeesABreakAnywhereInTheQueue) {
    KeyDecoder decoder;
    decoder.feed("12");
    EXPECT_FALSE(decoder.containsBreak());
    // The literal is split because "\x033" would be read as one hex escape. The break then lies
    // between '2' and '3', neither first nor last, so looking at one end of the queue would not
    // find it.
    decoder.feed("\x03" "3");
    EXPECT_TRUE(decoder.containsBreak());
}

}  // namespace
}  // namespace zenovar
