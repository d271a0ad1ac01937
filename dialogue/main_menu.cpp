/*
 * Turns a typed number into an action on the program's records. Options 1 to 8 lead through
 * ChangeSteps to one step of ParameterEntry, and 9 prints the report; after these the menu is
 * normally drawn afresh. Options 10 and 11 hand a request for a new chart back to the caller, and
 * leaving writes the stop report first.
 */
#include "dialogue/main_menu.hpp"

#include "common/fault.hpp"
#include "dialogue/answer_reads.hpp"
#include "dialogue/data_report.hpp"
#include "dialogue/locations.hpp"
#include "dialogue/parameter_entry.hpp"
#include "platform/pc_colours.hpp"

namespace zenovar {

namespace {

constexpr int TitleColour = Yellow;
constexpr int RuleColour = LightBlue;
constexpr int OptionColour = LightRed;
constexpr int AnswerColour = Yellow;

// Empty entries become blank rows. The numbers in these texts must agree with the order of
// ChangeSteps and with the comparisons in ShowMainMenu.
constexpr const char* OptionRows[] = {
    "1 = Change Year",
    "2 = Change Month",
    "3 = Change Date",
    "",
    "4 = Change Hour",
    "",
    "5 = Change Longitude",
    "6 = Change Latitude",
    "",
    "7 = Change Horizon",
    "",
    "8 = Change Plot Option",
    "",
    "9 = Print Solar System Data",
    "10 = Plot Sky",
    "11 = Enter All New Parameters",
    "12 = Exit to DOS",
    "",
};

// The entry step each of the options 1 to 8 changes.
constexpr EntryStep ChangeSteps[] = {EntryStep::Year,      EntryStep::Month,    EntryStep::Day,
                                     EntryStep::Hour,      EntryStep::Longitude, EntryStep::Latitude,
                                     EntryStep::Horizon,   EntryStep::Option};

void DrawMainMenu(Program& program) {
    TextScreen& screen = program.screen();
    screen.clear();
    program.platform.display.selectTextMode();
    screen.selectColour(TitleColour);
    screen.writeLine("Z E N O V A R  --  Planetarium Options:");
    screen.selectColour(RuleColour);
    screen.writeLine(std::string(39, '-'));
    screen.lineEnd();
    screen.selectColour(OptionColour);
    for (const char* row : OptionRows) screen.writeLine(row);
    screen.write("Enter Option: ");
}

}  // namespace

MenuRequest ShowMainMenu(Program& program) {
    TextScreen& screen = program.screen();
    ObservingParameters& parameters = program.parameters;
    for (;;) {
        DrawMainMenu(program);
        screen.selectColour(AnswerColour);
        program.menuChoice = ReadNumber(program.console);
        // Set before any entry step runs, because ParameterEntry returns after a single accepted
        // value while this is 1. Its Header step sets it back to 0, so option 11 goes on through
        // every value.
        parameters.changeOneFlag = 1.0f;
        const float choice = program.menuChoice;

        // Exact comparisons in order: only the whole numbers 1 to 11 act; 12 and every
        // fraction in between leave.
        bool acted = false;
        for (int option = 1; option <= 8; ++option) {
            if (choice != static_cast<float>(option)) continue;
            screen.clear();
            // Options count from 1 and the array from 0: answer 5 takes ChangeSteps[4], the
            // longitude.
            ParameterEntry(program, ChangeSteps[option - 1]);
            // A refused year turned the change into a full entry, which a chart follows.
            if (option == 1 && parameters.changeOneFlag == 0.0f) return MenuRequest::NewChart;
            acted = true;
            break;
        }
        // A continue inside the for would only advance that loop, so the flag carries the result
        // out to the menu loop.
        if (acted) continue;
        if (choice == 9.0f) {
            PrintDataReport(program);
            continue;
        }
        if (choice == 10.0f) return MenuRequest::NewChart;
        if (choice == 11.0f) {
            ParameterEntry(program, EntryStep::Header);
            return MenuRequest::NewChart;
        }
        // An answer of 0 or 13 redraws the menu, while 10.5 passes on to the stop report.
        if (choice < 1.0f || choice > 12.0f) continue;

        // The screen stays as it is, so the menu remains visible above the report.
        WriteStopReport(screen, "STOP", CodeLocation{modules::MainMenu, MenuLeavingStep});
        return MenuRequest::Leave;
    }
}

}  // namespace zenovar
