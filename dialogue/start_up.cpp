#include "dialogue/start_up.hpp"

#include "platform/pc_colours.hpp"

namespace zenovar {

namespace {

// Blinking is selected by adding the offset to the plain colour: 13 + 16 = 29.
constexpr int BlinkingLightMagenta = LightMagenta + BlinkColourOffset;

constexpr const char* Credits[] = {
    "Written by the ZENOVAR developers",
    "Sun, Moon and planets from mean elements",
    "Stars from the catalogue ZENOVAR.DAT",
};
constexpr const char* RightsNotice = "Copyright (C) the ZENOVAR developers. Some rights reserved.";
constexpr const char* SharingNotice[] = {
    "You may copy this program and pass it on to others, free of charge, as long as",
    "you pass it on complete and unchanged, with its star catalogue ZENOVAR.DAT and",
    "its documentation ZENOVAR.DOC. No fee may be asked for it beyond the cost of",
    "the medium that carries it. The program comes as it is, with no warranty of any",
    "kind. Clear skies!",
};

}  // namespace

void TitleScreen(Display& display) {
    TextScreen& screen = display.text();
    screen.clear();
    display.selectTextMode();
    screen.locate(1, 10);
    screen.selectColour(Yellow);
    screen.writeLine("***  Z E N O V A R  --  the Planetarium Simulator  ***");
    screen.selectColour(LightRed);
    // The count must match the entries in Credits; they take rows 3 to 5.
    for (int i = 0; i < 3; ++i) {
        screen.locate(3 + i, 30);
        screen.writeLine(Credits[i]);
    }
    screen.locate(8, 15);
    screen.writeLine(RightsNotice);
    screen.selectColour(Yellow);
    // From here the rows follow from the line count: five notice lines fill rows 14 to 18, the
    // help line is row 20 and the prompt row 23, leaving the cursor on row 24. A notice line more
    // or less moves them all.
    screen.locate(14, 1);
    for (const char* line : SharingNotice) screen.writeLine(line);
    screen.writeLine(" ");
    screen.writeLine("For help with the program refer to the file ZENOVAR.DOC.");
    screen.writeLine(" ");
    screen.writeLine(" ");
    screen.selectColour(BlinkingLightMagenta);
    screen.writeLine("Press any key to begin . . .");
}

void StartUp(Program& program) {
    // The constant tables of the astronomy and the chart are compiled in; only the body names
    // belong to the run's own state.
    SetBodyNames(program.bodies);
    TitleScreen(program.platform.display);
    // Answers given ahead stand for the key that begins.
    if (!AnyGivenAnswer(program.given)) WaitForKey(program.platform.keyboard);
}

}  // namespace zenovar
