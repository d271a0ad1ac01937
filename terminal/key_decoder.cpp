#include "terminal/key_decoder.hpp"

namespace zenovar {
namespace {

constexpr std::uint8_t CarriageReturn = 0x0D;
constexpr std::uint8_t LineFeed = 0x0A;
// Backspace sends DEL on most terminals and BS on some.
constexpr std::uint8_t Delete = 0x7F;
constexpr std::uint8_t Backspace = 0x08;
// Ctrl-C in raw mode.
constexpr std::uint8_t EndOfText = 0x03;

// The left and right arrows, as CSI or SS3 (the keypad's application mode) ends them.
Key::Named CursorKey(std::uint8_t final) {
    return final == 'D' ? Key::Named::Left : final == 'C' ? Key::Named::Right : Key::Named::None;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
    for (const char c : bytes) feed(c);
}

void KeyDecoder::feed(char c) {
    for (const InputToken& token : lexer_.feed(c)) keyOf(token);
    // A byte that began a sequence comes between a CR and the LF after it.
    if (lexer_.pending()) afterCarriageReturn_ = false;
}

void KeyDecoder::keyOf(const InputToken& token) {
    using Kind = InputToken::Kind;
    if (token.kind == Kind::Byte) {
        byteKey(token.byte);
        return;
    }
    afterCarriageReturn_ = false;
    switch (token.kind) {
        case Kind::Escape:
            emit(Key::OtherNamed(Key::Named::Escape));
            return;
        case Kind::SequenceKey:
            // Only the bare arrows are named; with parameters (a modifier) they are Other.
            emit(Key::OtherNamed(token.body.empty() ? CursorKey(token.final) : Key::Named::None));
            return;
        case Kind::SingleShift:
            emit(Key::OtherNamed(CursorKey(token.final)));
            return;
        case Kind::Character:
        case Kind::Alt:
            // A sequence or multi-byte character, complete or cut short, is one key press.
            emit(Key::OtherNamed(Key::Named::None));
            return;
        case Kind::Report:
        case Kind::ControlString:
        case Kind::Byte:
            return;
    }
}

void KeyDecoder::byteKey(std::uint8_t byte) {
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
    } else if (byte == Delete || byte == Backspace) {
        emit(Key::Of(Key::Kind::Backspace));
    } else if (byte == EndOfText) {
        emit(Key::Of(Key::Kind::Break));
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
    if (!lexer_.pending()) return false;
    afterCarriageReturn_ = false;
    const std::optional<InputToken> token = lexer_.flush();
    if (!token) return false;
    keyOf(*token);
    return true;
}

}  // namespace zenovar
