#pragma once
// The one reading of the terminal's input bytes: each press of a key and each answer the
// terminal sends of its own accord (control sequences that are reports, control strings)
// comes out as one token, however the bytes were split over reads. The key decoder makes keys
// of the key tokens and drops the answers; the start-up probe reads the answers and ignores
// the keys. Pure: no file descriptors and no clock; the caller decides when a pending escape
// has waited long enough to stand alone.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zenovar {

struct InputToken {
    enum class Kind {
        // Keys.
        Byte,             // one byte read on its own, in `byte` (never ESC)
        Character,        // a character of several UTF-8 bytes, or the start of one cut short
        Escape,           // ESC that stands alone
        Alt,              // ESC and a byte from 0x20 to 0x7F, in `byte` (also ESC and a string opener alone)
        SequenceKey,      // a control sequence (CSI) that is a key, or one cut short (`final` 0)
        SingleShift,      // SS3 and the byte after it, in `final`
        // Answers.
        Report,           // a control sequence the terminal sends as a report
        ControlString,    // DCS, SOS, OSC, PM or APC, ended by ST or BEL
    };

    Kind kind = Kind::Byte;
    std::uint8_t byte = 0;
    std::uint8_t final = 0;  // of a control sequence or SS3
    char marker = 0;         // a control sequence's private marker ('<' to '?'), if any
    char opener = 0;         // the byte after ESC that opened a control string
    // A control sequence's parameter and intermediate bytes (the marker among them), or a
    // control string's content: at most InputLexer::LongestBody bytes of it, valid until the
    // lexer is fed again.
    std::string_view body;

    bool isKey() const { return kind != Kind::Report && kind != Kind::ControlString; }
};

class InputLexer {
public:
    // Longer than any answer asked for; a body is cut there.
    static constexpr std::size_t LongestBody = 256;

    // What one byte made: at most the token it ended or cut short, and the token it makes
    // when read afresh.
    struct Tokens {
        std::array<InputToken, 2> tokens;
        std::size_t count = 0;
        const InputToken* begin() const { return tokens.data(); }
        const InputToken* end() const { return tokens.data() + count; }
    };

    Tokens feed(char byte) {
        // Typed text and pastes are plain bytes in the ground state: read without the automaton.
        const auto plain = static_cast<std::uint8_t>(byte);
        if (state_ == State::Ground && plain != 0x1B && plain < 0x80) {
            Tokens out;
            out.tokens[0].byte = plain;
            out.count = 1;
            return out;
        }
        return step(plain);
    }

    // True while the last bytes fed are the start of a sequence that may still go on: a lone
    // ESC, an unfinished control sequence or control string, or an unfinished UTF-8 character.
    bool pending() const { return state_ != State::Ground; }

    // Declares the pending start complete, because no more bytes came in time: a lone ESC is
    // the Escape key, ESC and a string opener alone an Alt key, a control string with content
    // an answer that lost its end (no token), anything else cut short its key.
    std::optional<InputToken> flush();

private:
    enum class State { Ground, Escape, ControlSequence, SingleShift, Utf8, ControlString, ControlStringEscape };

    Tokens step(std::uint8_t byte);
    void step(std::uint8_t byte, Tokens& out);
    void ground(std::uint8_t byte, Tokens& out);
    void add(Tokens& out, InputToken token) const;
    void keep(std::uint8_t byte);

    State state_ = State::Ground;
    int utf8Remaining_ = 0;
    char opener_ = 0;
    std::string body_;  // bounded by LongestBody
};

}  // namespace zenovar
