#pragma once
// The decimal notation every number of the program is written in, typed at a prompt or read
// from an object file: an optional sign, digits with at most one point, and an optional
// exponent (E or D, either case) with its own sign. The dialogue and the object reader differ
// in what they do around it (blanks, other bases, what follows), not in this.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zenovar {

// The largest magnitude a number may reach: the range of the system's single precision ends
// at 2^127.
inline constexpr float NumberRangeLimit = 1.70141183e38f;

struct ScannedNumber {
    std::size_t length = 0;  // bytes of the notation at the start of the text; 0 when none
    float value = 0.0f;      // rounded once to single precision; 0 when too small
    bool overflow = false;   // magnitude of NumberRangeLimit or more after rounding
};

// Reads the longest start of `text` that is a number in the notation above. A number needs at
// least one digit; an exponent letter without digits after it is not part of the number.
ScannedNumber ScanDecimalNumber(std::string_view text);

// A number of the notation as written, with nothing rounded: its value is
// (negative ? -1 : 1) * digits * 10^power. The digits have no leading or trailing zeros, so
// zero has none; a power beyond +-100000 is held as that bound, far past any use.
struct ExactDecimal {
    bool negative = false;
    std::string digits;
    int power = 0;
};

// The exact number of `text` when the whole text is one number of the notation (no blanks);
// nothing otherwise.
std::optional<ExactDecimal> ReadExactDecimal(std::string_view text);

}  // namespace zenovar
