#pragma once
// Text that came from outside (an argument, a file name) as it may be shown inside a one-line
// message.
#include <string>
#include <string_view>

namespace zenovar {

// Printable ASCII as it is; the quote and the backslash escaped with a backslash; line end,
// carriage return and tab as \n, \r and \t; every other byte (controls, DEL, the upper half)
// as \xHH. The result can neither split the line nor drive the terminal, and reads back
// unambiguously between double quotes.
std::string EscapedForMessage(std::string_view text);

}  // namespace zenovar
