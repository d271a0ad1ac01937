#pragma once
// Devices for a program that nobody watches (the chart tool, the benchmarks, the tests): a key
// always waiting, as when the user has pressed one while the chart was drawn; a bell and a
// pause that take no time; a printer whose paper is a text in memory.
#include <chrono>
#include <optional>
#include <string>

#include "platform/bell.hpp"
#include "platform/keyboard.hpp"
#include "platform/printer.hpp"

namespace zenovar {

class ImmediateKeyboard : public Keyboard {
public:
    std::optional<Key> poll() override { return Key::Char(' '); }
    Key waitKey() override { return Key::Char(' '); }
};

class SilentBell : public Bell, public Pause {
public:
    void ring() override {}
    void wait(std::chrono::milliseconds) override {}
};

class MemoryPrinter : public Printer {
public:
    // The bytes as the device received them, carriage returns included.
    std::string received;
    void endReport() noexcept override {}

protected:
    void openDevice() override {}
    void sendCharacter(char c) override { received.push_back(c); }
};

}  // namespace zenovar
