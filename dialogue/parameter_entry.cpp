#include "dialogue/parameter_entry.hpp"

#include "dialogue/answer_reads.hpp"
#include "common/number_text.hpp"
#include "dialogue/parameter_checks.hpp"

namespace zenovar {

namespace {

constexpr int LabelColour = 12;
constexpr int AnswerColour = 14;

bool ChangingOne(const ObservingParameters& parameters) { return parameters.changeOneFlag == 1.0f; }

// An empty item and a zone advance put the heading at column 15.
void WriteHeading(TextScreen& screen, std::string_view heading) {
    WriteItem(screen, "");
    NextZone(screen);
    screen.writeLine(heading);
}

float AskNumber(Program& program, std::string_view label) {
    TextScreen& screen = program.screen();
    screen.selectColour(LabelColour);
    screen.write(label);
    screen.selectColour(AnswerColour);
    return ReadNumber(program.console);
}

// The value is stored before it is tested, so a refused value stays until the next answer.
void AskUntilAccepted(Program& program, std::string_view label, float& field, bool (*accepted)(float)) {
    for (;;) {
        field = AskNumber(program, label);
        if (accepted(field)) return;
        ShowRangeError(program.screen(), program.platform.pause);
    }
}

void AskHorizon(Program& program) {
    TextScreen& screen = program.screen();
    ObservingParameters& parameters = program.parameters;
    for (;;) {
        screen.selectColour(LabelColour);
        screen.write("HORIZON (N-E-S-W):");
        screen.selectColour(AnswerColour);
        parameters.horizon = ReadText(program.console);
        if (const auto letter = HorizonLetterFrom(parameters.horizon)) {
            parameters.horizon = *letter;
            return;
        }
    }
}

void AskPlotOption(Program& program) {
    TextScreen& screen = program.screen();
    ObservingParameters& parameters = program.parameters;
    screen.selectColour(LabelColour);
    screen.writeLine("Choose Option:");
    screen.writeLine("   1 = Solar System Only");
    screen.writeLine("   2 = Solar System and Stars");
    screen.writeLine("   3 = Also plot objects from File");
    screen.write("   Enter Option: ");
    screen.selectColour(AnswerColour);
    parameters.plotOption = PlotOptionFrom(ReadNumber(program.console));
    if (parameters.plotOption == 3.0f) parameters.objectFileName = ReadText(program.console, "       enter file name:");
}

}  // namespace

void ShowRangeError(TextScreen& screen, Pause& pause) {
    screen.clear();
    WriteHeading(screen, "INPUT OUT OF RANGE");
    pause.wait(RangeErrorPause);
}

void ParameterEntry(Program& program, EntryStep step) {
    TextScreen& screen = program.screen();
    ObservingParameters& parameters = program.parameters;
    for (;;) {
        switch (step) {
            case EntryStep::Header:
                screen.clear();
                parameters.changeOneFlag = 0.0f;
                screen.clear();
                program.platform.display.selectTextMode();
                screen.selectColour(LabelColour);
                WriteHeading(screen, "Enter Parameters");
                step = EntryStep::Year;
                break;
            case EntryStep::Year:
                screen.lineEnd();
                screen.writeLine("note that date and time are in Universal Time");
                screen.lineEnd();
                parameters.year = AskNumber(program, "Year (1975-2000): ");
                if (!YearAccepted(parameters.year)) {
                    // A refused year starts everything anew, even when only the year was asked.
                    ShowRangeError(screen, program.platform.pause);
                    step = EntryStep::Header;
                    break;
                }
                if (ChangingOne(parameters)) return;
                step = EntryStep::Month;
                break;
            case EntryStep::Month:
                AskUntilAccepted(program, "Month (1-12): ", parameters.month, MonthAccepted);
                if (ChangingOne(parameters)) return;
                step = EntryStep::Day;
                break;
            case EntryStep::Day:
                AskUntilAccepted(program, "Day (1-31): ", parameters.day, DayAccepted);
                if (ChangingOne(parameters)) return;
                step = EntryStep::Hour;
                break;
            case EntryStep::Hour:
                screen.lineEnd();
                AskUntilAccepted(program, "Hour (0-24): ", parameters.hour, HourAccepted);
                if (ChangingOne(parameters)) return;
                step = EntryStep::Longitude;
                break;
            case EntryStep::Longitude:
                screen.lineEnd();
                AskUntilAccepted(program, "West Longitude (0-360): ", parameters.westLongitude,
                                 WestLongitudeAccepted);
                if (ChangingOne(parameters)) return;
                step = EntryStep::Latitude;
                break;
            case EntryStep::Latitude:
                AskUntilAccepted(program, "Latitude (+90--90): ", parameters.latitude, LatitudeAccepted);
                if (ChangingOne(parameters)) return;
                step = EntryStep::Horizon;
                break;
            case EntryStep::Horizon:
                screen.lineEnd();
                AskHorizon(program);
                if (ChangingOne(parameters)) return;
                // Only a full entry arrives here from the horizon, and it leaves a row free.
                screen.lineEnd();
                AskPlotOption(program);
                return;
            case EntryStep::Option:
                AskPlotOption(program);
                return;
        }
    }
}

}  // namespace zenovar
