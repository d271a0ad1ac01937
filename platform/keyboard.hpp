#pragma once
// Keys as the program sees them: one key per press, whatever its byte sequence.
#include <optional>

namespace zenovar {

struct Key {
    enum class Kind {
        Character,  // a printable character, in `character`
        Enter,
        Backspace,
        Break,      // Ctrl-C
        Other,      // a function, cursor or other extended key, or a control byte
    };
    // The few extended keys a front end tells apart among the Other keys (the dialogue takes
    // every Other key alike).
    enum class Named : unsigned char { None, Escape, Left, Right };

    Kind kind = Kind::Other;
    char character = 0;
    Named named = Named::None;

    static Key Char(char c) { return {Kind::Character, c}; }
    static Key Of(Kind kind) { return {kind, 0}; }
    static Key OtherNamed(Named named) { return {Kind::Other, 0, named}; }
    bool operator==(const Key&) const = default;
};

class Keyboard {
public:
    virtual ~Keyboard() = default;
    // Takes a waiting key without echo, or tells that none is waiting.
    virtual std::optional<Key> poll() = 0;
    // Blocks until a key arrives. Throws EndOfInput when no key can ever come.
    virtual Key waitKey() = 0;
};

}  // namespace zenovar
