#include "dialogue/parameter_entry.hpp"

#include <iterator>

#include "dialogue/answer_reads.hpp"
#include "common/number_text.hpp"
#include "dialogue/parameter_checks.hpp"
#include "platform/pc_colours.hpp"

namespace zenovar {

namespace {

constexpr int LabelColour = LightRed;
constexpr int AnswerColour = Yellow;

bool ChangingOne(const ObservingParameters& parameters) { return parameters.changeOneFlag == 1.0f; }

// An empty item and a zone advance put the heading at column 15.
void WriteHeading(TextScreen& screen, std::string_view heading) {
    WriteItem(screen, "");
    NextZone(screen);
    screen.writeLine(heading);
}

float AskNumber(Program& program, std::string_view label, AnswerSlot slot) {
    TextScreen& screen = program.screen();
    screen.selectColour(LabelColour);
    screen.write(label);
    screen.selectColour(AnswerColour);
    return ReadNumber(program.console, TakeGivenAnswer(program.given, slot));
}

// What comes before a number's prompt, once, not again after a refusal.
enum class Lead { Nothing, BlankRow, UniversalTimeNote };
// What a refused number does: ask it again, or start the whole entry anew.
enum class Refused { AskAgain, EnterAnew };

struct NumberStep {
    EntryStep step;
    AnswerSlot slot;
    const ParameterRange& range;
    Lead lead;
    Refused refused;
};

// The numbers in the order they are asked; the horizon follows the last.
constexpr NumberStep NumberSteps[] = {
    // A refused year starts everything anew, even when only the year was asked.
    {EntryStep::Year, AnswerSlot::Year, YearRange, Lead::UniversalTimeNote, Refused::EnterAnew},
    {EntryStep::Month, AnswerSlot::Month, MonthRange, Lead::Nothing, Refused::AskAgain},
    {EntryStep::Day, AnswerSlot::Day, DayRange, Lead::Nothing, Refused::AskAgain},
    {EntryStep::Hour, AnswerSlot::Hour, HourRange, Lead::BlankRow, Refused::AskAgain},
    {EntryStep::Longitude, AnswerSlot::WestLongitude, WestLongitudeRange, Lead::BlankRow, Refused::AskAgain},
    {EntryStep::Latitude, AnswerSlot::Latitude, LatitudeRange, Lead::Nothing, Refused::AskAgain},
};

void WriteLead(TextScreen& screen, Lead lead) {
    switch (lead) {
        case Lead::Nothing:
            break;
        case Lead::BlankRow:
            screen.lineEnd();
            break;
        case Lead::UniversalTimeNote:
            screen.lineEnd();
            screen.writeLine("note that date and time are in Universal Time");
            screen.lineEnd();
            break;
    }
}

// Asks one number until it is accepted; false when a refusal starts the entry anew. The value
// is stored before it is tested, so a refused value stays until the next answer.
bool AskNumberStep(Program& program, const NumberStep& number) {
    WriteLead(program.screen(), number.lead);
    const std::string prompt = number.range.prompt();
    float& field = program.parameters.*number.range.field;
    for (;;) {
        field = AskNumber(program, prompt, number.slot);
        if (number.range.accepts(field)) return true;
        ShowRangeError(program.screen(), program.platform.pause);
        if (number.refused == Refused::EnterAnew) return false;
    }
}

void AskHorizon(Program& program) {
    TextScreen& screen = program.screen();
    ObservingParameters& parameters = program.parameters;
    for (;;) {
        screen.selectColour(LabelColour);
        screen.write("HORIZON (N-E-S-W):");
        screen.selectColour(AnswerColour);
        parameters.horizon = ReadText(program.console, {}, TakeGivenAnswer(program.given, AnswerSlot::Horizon));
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
    parameters.plotOption = PlotOptionFrom(ReadNumber(program.console, TakeGivenAnswer(program.given, AnswerSlot::PlotOption)));
    if (parameters.plotOption == 3.0f)
        parameters.objectFileName = ReadText(program.console, "       enter file name:",
                                             TakeGivenAnswer(program.given, AnswerSlot::ObjectFile));
}

void RunEntry(Program& program, EntryStep step) {
    TextScreen& screen = program.screen();
    ObservingParameters& parameters = program.parameters;
    for (;;) {
        if (step == EntryStep::Header) {
            screen.clear();
            parameters.changeOneFlag = 0.0f;
            screen.clear();
            program.platform.display.selectTextMode();
            screen.selectColour(LabelColour);
            WriteHeading(screen, "Enter Parameters");
            step = EntryStep::Year;
        } else if (step == EntryStep::Horizon) {
            screen.lineEnd();
            AskHorizon(program);
            if (ChangingOne(parameters)) return;
            // Only a full entry arrives here from the horizon, and it leaves a row free.
            screen.lineEnd();
            AskPlotOption(program);
            return;
        } else if (step == EntryStep::Option) {
            AskPlotOption(program);
            return;
        } else {
            const auto* number = std::begin(NumberSteps);
            while (number->step != step) ++number;
            if (!AskNumberStep(program, *number)) {
                step = EntryStep::Header;
                continue;
            }
            if (ChangingOne(parameters)) return;
            const auto* next = number + 1;
            step = next == std::end(NumberSteps) ? EntryStep::Horizon : next->step;
        }
    }
}

}  // namespace

void ShowRangeError(TextScreen& screen, Pause& pause) {
    screen.clear();
    WriteHeading(screen, "INPUT OUT OF RANGE");
    pause.wait(RangeErrorPause);
}

void ParameterEntry(Program& program, EntryStep step) {
    RunEntry(program, step);
    // Given answers are for the first entry alone: one left unasked is never typed later.
    program.given = GivenAnswers{};
}

}  // namespace zenovar
