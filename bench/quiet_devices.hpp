#pragma once
// Devices for timing a chart run without a user: a key always waiting, as when the user has
// pressed one while the chart was drawn; a bell and pause that take no time; a printer that
// takes every character; and the program that uses them.
#include <chrono>
#include <optional>

#include "dialogue/program.hpp"
#include "platform/bell.hpp"
#include "platform/keyboard.hpp"
#include "platform/printer.hpp"

namespace zenovar {

class WaitingKeyboard : public Keyboard {
public:
    std::optional<Key> poll() override { return Key::Char('x'); }
    Key waitKey() override { return Key::Char('x'); }
};

class SilentBell : public Bell, public Pause {
public:
    void ring() override {}
    void wait(std::chrono::milliseconds) override {}
};

class NoPrinter : public Printer {
public:
    void endReport() noexcept override {}

protected:
    void openDevice() override {}
    void sendCharacter(char) override {}
};

// The program with these devices, set to the Overview's example (1985 March 1, 22 h UT,
// 80 W, 40 N, facing south) with the given plot option.
struct QuietProgram {
    Display display;
    WaitingKeyboard keyboard;
    SilentBell quiet;
    NoPrinter printer;
    Program program{Platform{display, keyboard, quiet, quiet, printer}};

    explicit QuietProgram(float plotOption) {
        SetBodyNames(program.bodies);
        program.parameters = ObservingParameters{1985, 3, 1, 22, 80, 40, "S", plotOption, "", 0};
    }
};

}  // namespace zenovar
