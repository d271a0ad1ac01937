// The browser's key names as the program's keys.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "web/browser_keys.hpp"

namespace zenovar {
namespace {

// Runs one table of name and Control pairs through KeyFromBrowser. With Control held, only c and C
// give Break, so even Enter turns into Other. Without it, the printable range is probed at both
// ends, space and tilde, and just past the upper one with 0x7F.
TEST(BrowserKeys, EachNameAsThePcKeyItStandsFor) {
    using K = Key::Kind;
    struct Case {
        std::string name;
        bool control;
        // Empty when the press makes no key at all, which is a different result from an Other key:
        // the last six rows expect the former, ArrowLeft and the empty name the latter.
        std::optional<Key> key;
    } cases[] = {
        {"a", false, Key::Char('a')},
        {"Z", false, Key::Char('Z')},
        {" ", false, Key::Char(' ')},
        {"~", false, Key::Char('~')},
        {"9", false, Key::Char('9')},
        {"Enter", false, Key::Of(K::Enter)},
        {"Backspace", false, Key::Of(K::Backspace)},
        {"c", true, Key::Of(K::Break)},
        {"C", true, Key::Of(K::Break)},  // with Shift or Caps Lock
        {"v", true, Key::Of(K::Other)},
        {"Enter", true, Key::Of(K::Other)},
        {"ArrowLeft", false, Key::Of(K::Other)},
        {"F5", false, Key::Of(K::Other)},
        {"Escape", false, Key::Of(K::Other)},
        {"Tab", false, Key::Of(K::Other)},
        {"Delete", false, Key::Of(K::Other)},
        {"\xC3\xA9", false, Key::Of(K::Other)},  // é, beyond ASCII
        {"\x7F", false, Key::Of(K::Other)},
        {"\x1B", false, Key::Of(K::Other)},
        {"", false, Key::Of(K::Other)},
        {"Shift", false, std::nullopt},
        {"Control", true, std::nullopt},
        {"Alt", false, std::nullopt},
        {"CapsLock", false, std::nullopt},
        {"Dead", false, std::nullopt},
        {"Meta", false, std::nullopt},
    };
    for (const Case& c : cases) {
        // Enter is listed with and without Control, so the trace has to name the flag too.
        SCOPED_TRACE(c.name + (c.control ? " with Control" : ""));
        EXPECT_EQ(KeyFromBrowser(c.name, c.control), c.key);
    }
}

}  // namespace
}  // namespace zenovar
