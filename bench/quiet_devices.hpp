#pragma once
// Devices for timing a chart run without a user: a key always waiting, as when the user has
// pressed one while the chart was drawn; a bell and pause that take no time; a printer that
// takes every character.
#include <chrono>
#include <optional>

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

}  // namespace zenovar
