#include "platform/text_console.hpp"

#include "platform/leaving.hpp"

namespace zenovar {

std::string TextConsole::readLine(std::string_view prompt) {
    screen_.write(prompt);
    screen_.write("? ");
    std::string line;
    for (;;) {
        const Key key = keyboard_.waitKey();
        switch (key.kind) {
            case Key::Kind::Character:
                if (key.character < ' ' || key.character > '~') break;  // never echo raw bytes
                if (line.size() >= MaxLineLength) {
                    bell_.ring();
                } else {
                    line += key.character;
                    screen_.write(std::string_view(&key.character, 1));
                }
                break;
            case Key::Kind::Backspace:
                // With nothing typed, Backspace does nothing, so it cannot eat into the prompt.
                if (!line.empty()) {
                    line.pop_back();
                    screen_.eraseBack();
                }
                break;
            case Key::Kind::Enter:
                screen_.lineEnd();
                return line;
            case Key::Kind::Break:
                // The row is left unfinished here; only Enter writes the line end.
                throw BreakRequest{};
            case Key::Kind::Other:
                break;
        }
    }
}

std::string TextConsole::typedLine(std::string_view prompt, std::string_view line) {
    screen_.write(prompt);
    screen_.write("? ");
    std::string taken;
    for (const char c : line) {
        if (c < ' ' || c > '~' || taken.size() >= MaxLineLength) continue;
        taken += c;
        screen_.write(std::string_view(&c, 1));
    }
    screen_.lineEnd();
    return taken;
}

void WaitForKey(Keyboard& keyboard) {
    if (keyboard.waitKey().kind == Key::Kind::Break) throw BreakRequest{};
}

}  // namespace zenovar
