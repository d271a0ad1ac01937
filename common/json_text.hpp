#pragma once
// Text as a JSON string, for every front end that writes JSON.
#include <string>
#include <string_view>

namespace zenovar {

// The text between double quotes: the quote and the backslash escaped with a backslash, each
// control byte below 0x20 as \u00XX (lower-case hexadecimal), every other byte as it is.
std::string JsonString(std::string_view text);

}  // namespace zenovar
