#pragma once
// Turns the bytes a terminal sends into keys, one key per press, whatever its byte sequence (the
// input lexer tells the presses from the answers). What the terminal sends of its own accord,
// the answers to the start-up questions (device attributes, window reports, control strings
// such as the kitty graphics answer), is never a key and is dropped, however late it comes.
// Pure: no file descriptors and no clock; the caller feeds bytes and decides when a pending
// escape has waited long enough to stand alone.
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "platform/keyboard.hpp"
#include "terminal/input_lexer.hpp"

namespace zenovar {

class KeyDecoder {
public:
    void feed(std::string_view bytes);
    void feed(char byte);

    // Takes the oldest decoded key.
    std::optional<Key> take();
    // Takes the oldest break, and drops the keys decoded before it: the break ends the run
    // before they are acted on. Nothing when no break is queued.
    std::optional<Key> takeBreak();
    bool hasKey() const { return !keys_.empty(); }
    bool containsBreak() const { return breaks_ > 0; }
    std::size_t queued() const { return keys_.size(); }

    // True while the last bytes fed are the start of a sequence that may still go on: a lone
    // ESC, an unfinished control sequence or control string, or an unfinished UTF-8 character.
    bool pending() const { return lexer_.pending(); }

    // Declares the pending start complete, because no more bytes came in time: it becomes
    // one key of kind Other (a lone ESC the Escape key), except a control string cut short, which is dropped. Returns
    // whether a key was made.
    bool flush();

private:
    void emit(Key key) {
        keys_.push_back(key);
        if (key.kind == Key::Kind::Break) ++breaks_;
    }
    void keyOf(const InputToken& token);
    void byteKey(std::uint8_t byte);

    std::deque<Key> keys_;
    std::size_t breaks_ = 0;  // of the keys queued, counted so a paste is not searched per key
    InputLexer lexer_;
    bool afterCarriageReturn_ = false;  // the last byte read on its own was CR
};

}  // namespace zenovar
