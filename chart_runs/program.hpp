#pragma once
// The program object: the one instance of every shared record, and the platform it runs on.
#include "chart/glyph_queue.hpp"
#include "common/records.hpp"
#include "chart_runs/given_answers.hpp"
#include "platform/bell.hpp"
#include "platform/keyboard.hpp"
#include "platform/printer.hpp"
#include "platform/text_console.hpp"
#include "platform/display.hpp"
#include "platform/files.hpp"

namespace zenovar {

struct Platform {
    Display& display;
    Keyboard& keyboard;
    Bell& bell;
    Pause& pause;
    Printer& printer;
};

struct Program {
    explicit Program(Platform platform) : platform(platform), console(platform.display.text(), platform.keyboard, platform.bell) {}

    TextScreen& screen() { return platform.display.text(); }

    Platform platform;
    TextConsole console;
    ObservingParameters parameters;
    BodyTable bodies;
    SkyState sky;
    CurrentObject current;
    GlyphQueue glyphQueue;
    Files files;  // the object lists' file system; tests may point its catalogue folders elsewhere
    float menuChoice = 0.0f;
    GivenAnswers given;  // answers for the first entry's prompts (a page's address); none by default
};

}  // namespace zenovar
