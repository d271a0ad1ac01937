#pragma once
// A whole program on scripted devices, for driving the dialogue as a user would.
#include <gtest/gtest.h>

#include <string>

#include "chart_runs/program.hpp"
#include "tests/support/recording_printer.hpp"
#include "tests/support/scripted_keyboard.hpp"

namespace zenovar::testing {

struct ProgramFixture : ::testing::Test {
    Display display;
    TextScreen& screen = display.text();
    ScriptedKeyboard keyboard;
    CountingBell bell;
    RecordingPause pause;
    RecordingPrinter printer;
    Program program{Platform{display, keyboard, bell, pause, printer}};

    std::string row(int r) const { return screen.rowTextTrimmed(r); }
    // The colour of the first cell of `text` on row r (which must contain it).
    int colourOf(int r, const std::string& text) const {
        const auto at = screen.rowText(r).find(text);
        EXPECT_NE(at, std::string::npos) << "row " << r << " lacks " << text;
        return at == std::string::npos ? -1 : screen.cell(r, static_cast<int>(at) + 1).colour;
    }
};

}  // namespace zenovar::testing
