#include "terminal/input_lexer.hpp"

namespace zenovar {
namespace {

constexpr std::uint8_t Escape = 0x1B;
constexpr std::uint8_t Bell = 0x07;

bool isUtf8Continuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// How many continuation bytes a lead byte announces; 0 for bytes no valid UTF-8 starts with.
int utf8Continuations(std::uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return 0;
}

// The bytes after ESC that open a control string (DCS, SOS, OSC, PM, APC), which only a
// terminal sends, never a key press (but see flush()).
bool opensControlString(std::uint8_t byte) { return byte == 'P' || byte == 'X' || byte == ']' || byte == '^' || byte == '_'; }

// Control sequences that are reports, not keys: device attributes (CSI ? ... c, CSI > ... c),
// the graphics attributes (CSI ? ... S) and window reports (CSI ... t).
bool isReport(char marker, std::uint8_t final) {
    return ((marker == '?' || marker == '>') && final == 'c') || (marker == '?' && final == 'S') ||
           (marker == 0 && final == 't');
}

bool isPrivateMarker(char byte) { return byte >= '<' && byte <= '?'; }

InputToken Of(InputToken::Kind kind, std::uint8_t byte = 0) {
    InputToken token;
    token.kind = kind;
    token.byte = byte;
    return token;
}

}  // namespace

void InputLexer::add(Tokens& out, InputToken token) const {
    out.tokens[out.count++] = token;
}

void InputLexer::keep(std::uint8_t byte) {
    if (body_.size() < LongestBody) body_ += static_cast<char>(byte);
}

InputLexer::Tokens InputLexer::step(std::uint8_t byte) {
    Tokens out;
    step(byte, out);
    return out;
}

void InputLexer::step(std::uint8_t byte, Tokens& out) {
    switch (state_) {
        case State::Ground:
            ground(byte, out);
            return;
        case State::Escape:
            body_.clear();
            if (byte == '[') {
                state_ = State::ControlSequence;
            } else if (opensControlString(byte)) {
                state_ = State::ControlString;
                opener_ = static_cast<char>(byte);
            } else if (byte == 'O') {
                state_ = State::SingleShift;
            } else if (byte >= 0x20 && byte <= 0x7F) {
                // Alt with a key arrives as ESC and that key's byte: one press.
                state_ = State::Ground;
                add(out, Of(InputToken::Kind::Alt, byte));
            } else {
                // A control byte cannot be part of the escape (and Ctrl-C must not be lost),
                // so the ESC stands alone and the byte is read afresh.
                state_ = State::Ground;
                add(out, Of(InputToken::Kind::Escape));
                ground(byte, out);
            }
            return;
        case State::ControlSequence:
            if (byte >= 0x40 && byte <= 0x7E) {
                state_ = State::Ground;
                InputToken token;
                token.final = byte;
                token.body = body_;
                token.marker = !body_.empty() && isPrivateMarker(body_.front()) ? body_.front() : 0;
                token.kind = isReport(token.marker, byte) ? InputToken::Kind::Report : InputToken::Kind::SequenceKey;
                add(out, token);
            } else if (byte >= 0x20 && byte <= 0x3F) {
                keep(byte);  // a parameter (0x30-0x3F) or intermediate (0x20-0x2F) byte
            } else {
                // A control byte or one above ASCII cuts the sequence short: a key still
                // (some key was pressed), and the byte is read afresh.
                state_ = State::Ground;
                InputToken token = Of(InputToken::Kind::SequenceKey);
                token.body = body_;
                add(out, token);
                ground(byte, out);
            }
            return;
        case State::ControlString:
            if (byte == Escape) {
                state_ = State::ControlStringEscape;
            } else if (byte == Bell) {
                // BEL ends an OSC, and ends any string as well as ST would.
                state_ = State::Ground;
                InputToken token = Of(InputToken::Kind::ControlString);
                token.opener = opener_;
                token.body = body_;
                add(out, token);
            } else if (byte < 0x20) {
                // No control string holds a control byte: it was cut short and is dropped,
                // and the byte (a Ctrl-C perhaps) is read afresh.
                state_ = State::Ground;
                ground(byte, out);
            } else {
                keep(byte);
            }
            return;
        case State::ControlStringEscape:
            if (byte == '\\') {
                // ESC \ is the string terminator.
                state_ = State::Ground;
                InputToken token = Of(InputToken::Kind::ControlString);
                token.opener = opener_;
                token.body = body_;
                add(out, token);
            } else {
                // The string was cut short and is dropped; this byte follows a fresh ESC.
                state_ = State::Escape;
                step(byte, out);
            }
            return;
        case State::SingleShift: {
            state_ = State::Ground;
            InputToken token = Of(InputToken::Kind::SingleShift);
            token.final = byte;
            add(out, token);
            if (byte < 0x20 || byte > 0x7E) ground(byte, out);
            return;
        }
        case State::Utf8:
            if (isUtf8Continuation(byte)) {
                if (--utf8Remaining_ == 0) {
                    state_ = State::Ground;
                    add(out, Of(InputToken::Kind::Character));
                }
            } else {
                state_ = State::Ground;
                add(out, Of(InputToken::Kind::Character));
                ground(byte, out);
            }
            return;
    }
}

void InputLexer::ground(std::uint8_t byte, Tokens& out) {
    if (byte == Escape) {
        state_ = State::Escape;
    } else if (byte >= 0x80 && utf8Continuations(byte) > 0) {
        utf8Remaining_ = utf8Continuations(byte);
        state_ = State::Utf8;
    } else {
        add(out, Of(InputToken::Kind::Byte, byte));
    }
}

std::optional<InputToken> InputLexer::flush() {
    const State state = state_;
    state_ = State::Ground;
    switch (state) {
        case State::Ground:
            return std::nullopt;
        case State::Escape:
            return Of(InputToken::Kind::Escape);
        case State::ControlString:
            // ESC and a string opener alone were an Alt key press (Alt+P, Alt+_ ...); a string
            // with content is an answer that lost its end.
            if (!body_.empty()) return std::nullopt;
            return Of(InputToken::Kind::Alt, static_cast<std::uint8_t>(opener_));
        case State::ControlStringEscape:
            return std::nullopt;
        case State::ControlSequence: {
            InputToken token = Of(InputToken::Kind::SequenceKey);
            token.body = body_;
            return token;
        }
        case State::SingleShift:
            return Of(InputToken::Kind::SingleShift);
        case State::Utf8:
            return Of(InputToken::Kind::Character);
    }
    return std::nullopt;
}

}  // namespace zenovar
