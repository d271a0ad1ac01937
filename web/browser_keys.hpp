#pragma once
// Keys as the browser names them (the `key` of a keydown event), as the program's keyboard
// gives them.
#include <optional>
#include <string_view>

#include "platform/keyboard.hpp"

namespace zenovar {

// A printable ASCII character, Enter and Backspace are themselves and Control with C is the
// break; every other key the PC has (function, cursor and editing keys, Tab, Escape, letters
// with Control, characters beyond ASCII) is an Other key, which the dialogue takes and never
// echoes. A modifier or a dead key pressed on its own makes no key at all, as on the PC.
std::optional<Key> KeyFromBrowser(std::string_view name, bool control);

}  // namespace zenovar
