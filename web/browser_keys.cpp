/*
 * Turns a browser key name and the Control flag into a program key by testing names in a fixed
 * order, the first match winning.
 */
#include "web/browser_keys.hpp"

#include <array>

namespace zenovar {

namespace {

// Key names that stand for no key press of their own.
constexpr std::array<std::string_view, 14> SilentKeys{
    "Shift", "Control", "Alt", "AltGraph", "Meta", "OS", "Super", "Hyper",
    "CapsLock", "NumLock", "ScrollLock", "Fn", "Dead", "Unidentified"};

}  // namespace

std::optional<Key> KeyFromBrowser(std::string_view name, bool control) {
    // Must come before the Control test: the name "Control" can arrive with the flag set and would
    // otherwise become Other.
    for (const std::string_view silent : SilentKeys) {
        if (name == silent) return std::nullopt;
    }
    if (control) {
        return name == "c" || name == "C" ? Key::Of(Key::Kind::Break) : Key::Of(Key::Kind::Other);
    }
    if (name == "Enter") return Key::Of(Key::Kind::Enter);
    if (name == "Backspace") return Key::Of(Key::Kind::Backspace);
    // Testing the size first keeps an empty name from being indexed and sends the two bytes of é
    // to Other.
    if (name.size() == 1 && name[0] >= ' ' && name[0] <= '~') return Key::Char(name[0]);
    return Key::Of(Key::Kind::Other);
}

}  // namespace zenovar
