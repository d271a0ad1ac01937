#include "terminal/key_decoder.hpp"

namespace zenovar {
namespace {

constexpr std::uint8_t Escape = 0x1B;
constexpr std::uint8_t CarriageReturn = 0x0D;
constexpr std::uint8_t LineFeed = 0x0A;

bool isUtf8Continuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The bytes after ESC that open a control string (DCS, SOS, OSC, PM, APC), which only a
// terminal sends, never a key press (but see flush()).
bool opensControlString(std::uint8_t byte) { return byte == 'P' || byte == 'X' || byte == ']' || byte == '^' || byte == '_'; }

// Control sequences that are reports, not keys: device attributes (CSI ? ... c, CSI > ... c),
// the graphics attributes (CSI ? ... S) and window reports (CSI ... t).
bool isReport(char marker, std::uint8_t final) {
    return ((marker == '?' || marker == '>') && final == 'c') || (marker == '?' && final == 'S') ||
           (marker == 0 && final == 't');
}

// The left and right arrows, as CSI or SS3 (the keypad's application mode) ends them.
Key::Named CursorKey(std::uint8_t final) {
    return final == 'D' ? Key::Named::Left : final == 'C' ? Key::Named::Right : Key::Named::None;
}

// How many continuation bytes a lead byte announces; 0 for bytes no valid UTF-8 starts with.
int utf8Continuations(std::uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return 0;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
    for (const char c : bytes) feed(c);
}

void KeyDecoder::feed(char c) {
    const auto byte = static_cast<std::uint8_t>(c);
    switch (state_) {
        case State::Ground:
            ground(byte);
            return;
        case State::Escape:
            if (byte == '[') {
                state_ = State::ControlSequence;
                sequenceMarker_ = 0;
                sequenceStarted_ = false;
            } else if (opensControlString(byte)) {
                state_ = State::ControlString;
                stringHasContent_ = false;
            } else if (byte == 'O') {
                state_ = State::SingleShift;
            } else if (byte >= 0x20 && byte <= 0x7F) {
                // Alt with a key arrives as ESC and that key's byte: one press.
                finishSequence();
            } else {
                // A control byte cannot be part of the escape (and Ctrl-C must not be lost),
                // so the ESC stands alone and the byte is read afresh.
                finishSequence(Key::Named::Escape);
                ground(byte);
            }
            return;
        case State::ControlSequence:
            if (byte >= 0x40 && byte <= 0x7E) {
                if (isReport(sequenceMarker_, byte)) {
                    state_ = State::Ground;
                } else {
                    finishSequence(sequenceStarted_ ? Key::Named::None : CursorKey(byte));
                }
            } else if (byte < 0x20 || byte > 0x7E) {
                finishSequence();
                ground(byte);
            }
            // Parameter (0x30-0x3F) and intermediate (0x20-0x2F) bytes continue the sequence.
            if (!sequenceStarted_ && byte >= 0x3C && byte <= 0x3F) sequenceMarker_ = static_cast<char>(byte);
            sequenceStarted_ = true;
            return;
        case State::ControlString:
            if (byte == Escape) {
                state_ = State::ControlStringEscape;
            } else if (byte == 0x07) {
                state_ = State::Ground;  // BEL ends an OSC
            } else if (byte < 0x20) {
                // No control string holds a control byte: it was cut short, and the byte (a
                // Ctrl-C perhaps) is a key of its own.
                state_ = State::Ground;
                ground(byte);
            } else {
                stringHasContent_ = true;
            }
            return;
        case State::ControlStringEscape:
            state_ = State::Ground;
            // ESC \ is the string terminator; any other byte begins a new escape.
            if (byte != '\\') {
                state_ = State::Escape;
                feed(c);
            }
            return;
        case State::SingleShift:
            finishSequence(CursorKey(byte));
            if (byte < 0x20 || byte > 0x7E) ground(byte);
            return;
        case State::Utf8:
            if (isUtf8Continuation(byte)) {
                if (--utf8Remaining_ == 0) {
                    finishSequence();
                }
            } else {
                finishSequence();
                ground(byte);
            }
            return;
    }
}

// A sequence or multi-byte character, complete or cut short, is one key press.
void KeyDecoder::finishSequence(Key::Named named) {
    emit(Key::OtherNamed(named));
    state_ = State::Ground;
}

void KeyDecoder::ground(std::uint8_t byte) {
    const bool afterCarriageReturn = afterCarriageReturn_;
    afterCarriageReturn_ = false;
    if (byte >= 0x20 && byte <= 0x7E) {
        emit(Key::Char(static_cast<char>(byte)));
    } else if (byte == CarriageReturn) {
        emit(Key::Of(Key::Kind::Enter));
        afterCarriageReturn_ = true;
    } else if (byte == LineFeed) {
        // Text piped from another system ends its lines with CR LF: one Enter, not two.
        if (!afterCarriageReturn) emit(Key::Of(Key::Kind::Enter));
    } else if (byte == 0x7F || byte == 0x08) {
        emit(Key::Of(Key::Kind::Backspace));
    } else if (byte == 0x03) {
        emit(Key::Of(Key::Kind::Break));
    } else if (byte == Escape) {
        state_ = State::Escape;
    } else if (byte >= 0x80 && utf8Continuations(byte) > 0) {
        utf8Remaining_ = utf8Continuations(byte);
        state_ = State::Utf8;
    } else {
        emit(Key::Of(Key::Kind::Other));
    }
}

std::optional<Key> KeyDecoder::take() {
    if (keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    if (key.kind == Key::Kind::Break) --breaks_;
    return key;
}

std::optional<Key> KeyDecoder::takeBreak() {
    if (breaks_ == 0) return std::nullopt;
    while (keys_.front().kind != Key::Kind::Break) keys_.pop_front();
    return take();
}

bool KeyDecoder::flush() {
    if (state_ == State::Ground) return false;
    // ESC and a string opener alone were an Alt key press (Alt+P, Alt+_ ...); a string with
    // content is an answer that lost its end.
    const bool wasEscape = state_ == State::Escape;
    const bool droppedString =
        (state_ == State::ControlString && stringHasContent_) || state_ == State::ControlStringEscape;
    state_ = State::Ground;
    afterCarriageReturn_ = false;
    if (droppedString) return false;
    emit(Key::OtherNamed(wasEscape ? Key::Named::Escape : Key::Named::None));
    return true;
}

}  // namespace zenovar
