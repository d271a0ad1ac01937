#pragma once
// The program object: the one instance of every shared record, and the platform it runs on.
#include "astronomy/sky_state.hpp"
#include "dialogue/program_state.hpp"
#include "platform/bell.hpp"
#include "platform/keyboard.hpp"
#include "platform/text_console.hpp"
#include "platform/text_screen.hpp"

namespace zenovar {

struct Platform {
    TextScreen& screen;
    Keyboard& keyboard;
    Bell& bell;
    Pause& pause;
};

struct Program {
    explicit Program(Platform platform) : platform(platform), console(platform.screen, platform.keyboard, platform.bell) {}

    Platform platform;
    TextConsole console;
    ObservingParameters parameters;
    BodyTable bodies;
    SkyState sky;
    CurrentObject current;
    float menuChoice = 0.0f;
};

}  // namespace zenovar
