#pragma once
// The text screen together with the keyboard: writing, and reading a typed line.
#include <string>
#include <string_view>

#include "platform/bell.hpp"
#include "platform/keyboard.hpp"
#include "platform/text_screen.hpp"

namespace zenovar {

inline constexpr std::size_t MaxLineLength = 255;

class TextConsole {
public:
    TextConsole(TextScreen& screen, Keyboard& keyboard, Bell& bell)
        : screen_(screen), keyboard_(keyboard), bell_(bell) {}

    TextScreen& screen() { return screen_; }
    Keyboard& keyboard() { return keyboard_; }

    // Writes the prompt and "? ", echoes printable keys in the current colour (at most 255,
    // a further one rings the bell), lets Backspace erase, and ends on Enter at the start of
    // the next row. Control and extended keys are taken and never echoed. Ctrl-C throws
    // BreakRequest.
    std::string readLine(std::string_view prompt = {});

    // As readLine, with `line`'s keys typed ahead (printable ASCII, at most 255, as the read
    // would take them) and Enter after them: the screen shows what typing them shows.
    std::string typedLine(std::string_view prompt, std::string_view line);

private:
    TextScreen& screen_;
    Keyboard& keyboard_;
    Bell& bell_;
};

// Waits for one key and discards it; Ctrl-C breaks as it does in a read.
void WaitForKey(Keyboard& keyboard);

}  // namespace zenovar
