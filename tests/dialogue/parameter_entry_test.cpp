#include "dialogue/parameter_entry.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "chart_runs/given_answers.hpp"
#include "dialogue/start_up.hpp"

#include "platform/leaving.hpp"
#include "tests/support/program_fixture.hpp"

namespace zenovar {
namespace {

using testing::ProgramFixture;

// Eight answers in the order of the prompts: year, month, day, hour, west longitude, latitude,
// horizon, plot option. With option 1 no file name is asked for, so these lines are a complete
// entry.
constexpr const char* TypicalEntry = "1985\n3\n1\n22\n80\n40\ns\n1\n";

// The values of the typical entry, with the plot option the test chose.
void ExpectTypicalValues(const ObservingParameters& p, float plotOption) {
    EXPECT_EQ(p.year, 1985.0f);
    EXPECT_EQ(p.month, 3.0f);
    EXPECT_EQ(p.day, 1.0f);
    EXPECT_EQ(p.hour, 22.0f);
    EXPECT_EQ(p.westLongitude, 80.0f);
    EXPECT_EQ(p.latitude, 40.0f);
    // The script types a small s; the entry stores the letter as a capital.
    EXPECT_EQ(p.horizon, "S");
    EXPECT_EQ(p.plotOption, plotOption);
}

class FullEntry : public ProgramFixture {};

TEST_F(FullEntry, FillsEveryFieldAndLaysOutTheScreenRowByRow) {
    // Set beforehand so that the check for 0 after the call shows that starting at Header clears
    // the flag, and not just that it was 0 from the start.
    program.parameters.changeOneFlag = 1.0f;
    keyboard.type(TypicalEntry);
    ParameterEntry(program, EntryStep::Header);

    ExpectTypicalValues(program.parameters, 1.0f);
    EXPECT_EQ(program.parameters.changeOneFlag, 0.0f);

    const char* expected[] = {
        "              Enter Parameters",
        "",
        "note that date and time are in Universal Time",
        "",
        "Year (1975-2000): ? 1985",
        "Month (1-12): ? 3",
        "Day (1-31): ? 1",
        "",
        "Hour (0-24): ? 22",
        "",
        "West Longitude (0-360): ? 80",
        "Latitude (+90--90): ? 40",
        "",
        "HORIZON (N-E-S-W):? s",
        "",
        "Choose Option:",
        "   1 = Solar System Only",
        "   2 = Solar System and Stars",
        "   3 = Also plot objects from File",
        "   Enter Option: ? 1",
        "",
    };
    // Screen rows count from 1 and the array from 0, hence r - 1. The last, empty string pins that
    // nothing stands below the option answer, on the row where the cursor is left.
    for (int r = 1; r <= 21; ++r) EXPECT_EQ(row(r), expected[r - 1]) << "row " << r;
    EXPECT_EQ(screen.cursorRow(), 21);
    // A pause is made only when a number is refused as out of range, so an entry of good answers
    // makes none.
    EXPECT_TRUE(pause.pauses.empty());
}

TEST_F(FullEntry, LabelsAreLightRedAndAnswersYellow) {
    keyboard.type(TypicalEntry);
    ParameterEntry(program, EntryStep::Header);
    EXPECT_EQ(colourOf(1, "Enter Parameters"), 12);
    EXPECT_EQ(colourOf(3, "note"), 12);
    // The rows of the seven labelled questions before the option menu; the rows left out are blank
    // or carry no answer.
    for (int r : {5, 6, 7, 9, 11, 12, 14}) {
        const std::string text = row(r);
        const auto answerAt = text.find("? ");
        // Must stop the test here: npos carried into the column sum below would address a column
        // that does not exist.
        ASSERT_NE(answerAt, std::string::npos) << r;
        EXPECT_EQ(screen.cell(r, 1).colour, 12) << "label on row " << r;
        // find counts from 0 and cells from 1, so + 1 lands on the question mark itself. In "Month
        // (1-12): ? 3" it is at index 14, column 15, and the length 17 is the column of the echoed
        // 3.
        EXPECT_EQ(screen.cell(r, static_cast<int>(answerAt) + 1).colour, 14) << "read on row " << r;
        EXPECT_EQ(screen.cell(r, static_cast<int>(text.size())).colour, 14) << "echo on row " << r;
    }
    EXPECT_EQ(colourOf(16, "Choose Option:"), 12);
    EXPECT_EQ(colourOf(20, "Enter Option"), 12);
    EXPECT_EQ(colourOf(20, "? 1"), 14);
}

TEST_F(FullEntry, OptionThreeAsksForTheFileNameOnRowTwentyOne) {
    keyboard.type("1985\n3\n1\n22\n80\n40\ns\n3\n  my stars.dat  \n");
    ParameterEntry(program, EntryStep::Header);
    EXPECT_EQ(program.parameters.plotOption, 3.0f);
    // The blanks round the typed name are dropped from the stored value, though the echo on row 21
    // still shows the leading ones.
    EXPECT_EQ(program.parameters.objectFileName, "my stars.dat");
    EXPECT_EQ(row(21), "       enter file name:?   my stars.dat");
    // Unlike the labels of the other questions, which are colour 12, this one appears in the
    // answer colour.
    EXPECT_EQ(colourOf(21, "enter file name"), 14);
}

// The nine lines answer year to file name in order. The two empty ones are longitude and latitude,
// where 0 lies inside the interval. The quotes round the file name keep its comma from splitting
// the answer in two; the quotes themselves are not stored.
TEST_F(FullEntry, BoundaryAnswersThatPass) {
    // Fractions pass anywhere inside the open intervals; empty answers give 0 where 0 passes.
    keyboard.type("1974.01\n12.99\n31\n-0.5\n\n\nN\n3\n\"a, b\"\n");
    ParameterEntry(program, EntryStep::Header);
    const ObservingParameters& p = program.parameters;
    EXPECT_EQ(p.year, 1974.01f);
    EXPECT_EQ(p.month, 12.99f);
    EXPECT_EQ(p.day, 31.0f);
    EXPECT_EQ(p.hour, -0.5f);
    EXPECT_EQ(p.westLongitude, 0.0f);
    EXPECT_EQ(p.latitude, 0.0f);
    EXPECT_EQ(p.objectFileName, "a, b");
    EXPECT_TRUE(pause.pauses.empty());
}

// The year differs from the other numbers: after a refusal the whole heading is drawn again and
// the question is back on row 5, not on row 2. 2001 and 1974 are both refused and 2000.99 is
// taken, so the accepted interval is open at 1974 and 2001, wider than the label says.
TEST_F(FullEntry, ARefusedYearStartsAgainFromTheHeading) {
    keyboard.type("2001\n1974\n2000.99\n").type("1\n1\n0\n0\n0\nn\n2\n");
    ParameterEntry(program, EntryStep::Header);
    EXPECT_EQ(program.parameters.year, 2000.99f);
    EXPECT_EQ(pause.pauses.size(), 2u);
    EXPECT_EQ(pause.pauses[0], RangeErrorPause);
    EXPECT_EQ(row(1), "              Enter Parameters");
    EXPECT_EQ(row(5), "Year (1975-2000): ? 2000.99");
}

// One refused answer and what must be seen after it. The pointer to a field lets the single test
// body read whichever parameter the case is about.
struct RefusalCase {
    const char* name;
    const char* keys;      // everything up to and including the refused answer
    const char* label;     // the label that follows on row 2
    float ObservingParameters::*field;
    float refused;
};

class RangeRefusal : public ProgramFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RangeRefusal, ShowsTheMessageThenTheSameLabelOnRowTwo) {
    const RefusalCase& c = GetParam();
    keyboard.type(c.keys);
    // The keys end with the refused answer, so the repeated question finds no input and throws.
    // That leaves the screen just as it was when the question was asked again, ready to be
    // examined.
    EXPECT_THROW(ParameterEntry(program, EntryStep::Header), EndOfInput);
    EXPECT_EQ(row(1), "              INPUT OUT OF RANGE");
    EXPECT_EQ(colourOf(1, "INPUT"), 14);
    // The labels in the table end with a blank, so only the question mark is added here.
    EXPECT_EQ(row(2), std::string(c.label) + "?");
    EXPECT_EQ(colourOf(2, c.label), 12);
    EXPECT_EQ(row(3), "");
    ASSERT_EQ(pause.pauses.size(), 1u);
    // the refused value stays stored until it is replaced
    EXPECT_EQ(program.parameters.*(c.field), c.refused);
}

// An empty answer reads as 0. Month and day refuse it because their open intervals start at 0,
// while longitude and latitude accept it, which is why only those first two have an empty case
// here.
INSTANTIATE_TEST_SUITE_P(
    EachStep, RangeRefusal,
    ::testing::Values(
        RefusalCase{"month", "1985\n13\n", "Month (1-12): ", &ObservingParameters::month, 13.0f},
        RefusalCase{"emptyMonth", "1985\n\n", "Month (1-12): ", &ObservingParameters::month, 0.0f},
        RefusalCase{"day", "1985\n2\n32\n", "Day (1-31): ", &ObservingParameters::day, 32.0f},
        RefusalCase{"emptyDay", "1985\n2\n\n", "Day (1-31): ", &ObservingParameters::day, 0.0f},
        RefusalCase{"hour", "1985\n2\n3\n25\n", "Hour (0-24): ", &ObservingParameters::hour, 25.0f},
        RefusalCase{"longitude", "1985\n2\n3\n4\n-1\n", "West Longitude (0-360): ",
                    &ObservingParameters::westLongitude, -1.0f},
        RefusalCase{"latitude", "1985\n2\n3\n4\n5\n-91\n", "Latitude (+90--90): ", &ObservingParameters::latitude,
                    -91.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Month 0 is refused once and 12 takes its place, then the remaining questions follow as in an
// undisturbed entry. The values 24.5, 360.5 and 90.9 exceed the limits printed in the labels but
// are inside the accepted intervals. Option 4 turns into 2 without a pause, so the count stays at
// the one for the month.
TEST_F(FullEntry, AfterARefusalTheEntryGoesOn) {
    keyboard.type("1985\n0\n12\n31\n24.5\n360.5\n90.9\nW\n4\n");
    ParameterEntry(program, EntryStep::Header);
    EXPECT_EQ(program.parameters.month, 12.0f);
    EXPECT_EQ(program.parameters.hour, 24.5f);
    EXPECT_EQ(program.parameters.westLongitude, 360.5f);
    EXPECT_EQ(program.parameters.latitude, 90.9f);
    EXPECT_EQ(program.parameters.plotOption, 2.0f);
    EXPECT_EQ(pause.pauses.size(), 1u);
    EXPECT_EQ(row(2), "Month (1-12): ? 12");
}

// Three answers that are no single number: letters, two values with a comma, and 1e39, which is
// beyond the largest float (about 3.4e38) and so gets an extra "Overflow" row. These are turned
// down by the read itself, before any range check, so the screen is not cleared and only a bare
// question mark follows. After 1985 is taken the script ends at the month.
TEST_F(FullEntry, TextAtANumberPromptAsksAgainWithoutTheLabel) {
    keyboard.type("nineteen\n1,2\n1e39\n1985\n");
    EXPECT_THROW(ParameterEntry(program, EntryStep::Header), EndOfInput);
    EXPECT_EQ(row(5), "Year (1975-2000): ? nineteen");
    EXPECT_EQ(row(6), "?Redo from start");
    EXPECT_EQ(row(7), "? 1,2");
    EXPECT_EQ(row(8), "?Redo from start");
    EXPECT_EQ(row(9), "? 1e39");
    EXPECT_EQ(row(10), "Overflow");
    EXPECT_EQ(row(11), "?Redo from start");
    EXPECT_EQ(row(12), "? 1985");
    EXPECT_EQ(row(13), "Month (1-12): ?");
    EXPECT_EQ(colourOf(6, "?Redo"), 14);
    EXPECT_EQ(program.parameters.year, 1985.0f);
}

// Two kinds of refusal meet here. "West" and the empty line are readable text but not one of the
// four letters, so the label is printed again with no message. "N,E" is two values, so the read
// itself asks again with a bare question mark. The blanks round the final w are dropped and it is
// stored as a capital.
TEST_F(FullEntry, HorizonRefusalsRepeatTheLabelSilently) {
    keyboard.type("1985\n3\n1\n22\n80\n40\nWest\n\nN,E\n  w  \n2\n");
    ParameterEntry(program, EntryStep::Header);
    EXPECT_EQ(program.parameters.horizon, "W");
    EXPECT_EQ(row(14), "HORIZON (N-E-S-W):? West");
    EXPECT_EQ(row(15), "HORIZON (N-E-S-W):?");
    EXPECT_EQ(row(16), "HORIZON (N-E-S-W):? N,E");
    EXPECT_EQ(row(17), "?Redo from start");
    EXPECT_EQ(row(18), "?   w");
    EXPECT_EQ(row(19), "");
    EXPECT_EQ(row(20), "Choose Option:");
    EXPECT_TRUE(pause.pauses.empty());
}

TEST_F(FullEntry, ARefusedHorizonStaysStoredUntilTheNextAnswer) {
    keyboard.type("1985\n3\n1\n22\n80\n40\nNorth\n");
    EXPECT_THROW(ParameterEntry(program, EntryStep::Header), EndOfInput);
    // The refused word is kept as typed, not changed to capitals, so code looking at the horizon
    // after an interrupted entry can find more than the four letters.
    EXPECT_EQ(program.parameters.horizon, "North");
}

struct OptionCase {
    const char* answer;
    float stored;
};

class PlotOptionAnswers : public ProgramFixture, public ::testing::WithParamInterface<OptionCase> {};

// Calls the option step alone. The preset file name must survive, since a name is asked for only
// with option 3. No keys may be left and no more may be needed: an option out of range is
// replaced, never asked again.
TEST_P(PlotOptionAnswers, OutsideOneToThreeBecomesTwo) {
    program.parameters.changeOneFlag = 1.0f;
    program.parameters.objectFileName = "kept.dat";
    keyboard.line(GetParam().answer);
    ParameterEntry(program, EntryStep::Option);
    EXPECT_EQ(program.parameters.plotOption, GetParam().stored);
    EXPECT_EQ(program.parameters.objectFileName, "kept.dat");
    EXPECT_EQ(keyboard.remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, PlotOptionAnswers,
                         ::testing::Values(OptionCase{"0", 2.0f}, OptionCase{"4", 2.0f}, OptionCase{"", 2.0f},
                                           OptionCase{"-7", 2.0f}, OptionCase{"3.01", 2.0f},
                                           OptionCase{"2.5", 2.5f}, OptionCase{"1", 1.0f},
                                           OptionCase{"2", 2.0f}));

// Each bound itself is refused and a value a thousandth inside it is taken: the intervals are
// open (month 0 to 13, day 0 to 32, hour -1 to 25, longitude -1 to 361, latitude -91 to 91).
// The day is not held against the month: 31 passes in February.
struct BoundCase {
    const char* name;
    EntryStep step;
    float ObservingParameters::*field;
    const char* typed;
    float value;  // the typed number
    bool accepted;
};

// Runs a single step per case, so a bound is tested without the answers that come before it in a
// full entry.
class OpenIntervals : public ProgramFixture, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(OpenIntervals, TheBoundsAreRefusedAndJustInsideIsTaken) {
    const BoundCase& c = GetParam();
    program.parameters.changeOneFlag = 1.0f;
    // February, so that the case with day 31 shows the day being taken whatever the month.
    program.parameters.month = 2.0f;
    keyboard.line(c.typed).line("1");  // after a refusal the step asks again and takes 1
    ParameterEntry(program, c.step);
    EXPECT_EQ(pause.pauses.size(), c.accepted ? 0u : 1u);
    EXPECT_EQ(program.parameters.*(c.field), c.accepted ? c.value : 1.0f);
    // When the first answer is accepted, the second line stays unread: the 1 and its Enter make
    // two keys.
    EXPECT_EQ(keyboard.remaining(), c.accepted ? 2u : 0u);
}

using P = ObservingParameters;
// The year has no case here: its refusal leads into a complete entry, so one further line would
// not be enough. The typed text and the float beside it must be the same number, since they are
// compared for exact equality.
INSTANTIATE_TEST_SUITE_P(
    EachStep, OpenIntervals,
    ::testing::Values(BoundCase{"month0", EntryStep::Month, &P::month, "0", 0.0f, false},
                      BoundCase{"month0001", EntryStep::Month, &P::month, ".001", 0.001f, true},
                      BoundCase{"month12999", EntryStep::Month, &P::month, "12.999", 12.999f, true},
                      BoundCase{"month13", EntryStep::Month, &P::month, "13", 13.0f, false},
                      BoundCase{"day0", EntryStep::Day, &P::day, "0", 0.0f, false},
                      BoundCase{"day0001", EntryStep::Day, &P::day, "0.001", 0.001f, true},
                      BoundCase{"day31InFebruary", EntryStep::Day, &P::day, "31", 31.0f, true},
                      BoundCase{"day31999", EntryStep::Day, &P::day, "31.999", 31.999f, true},
                      BoundCase{"day32", EntryStep::Day, &P::day, "32", 32.0f, false},
                      BoundCase{"hourMinus1", EntryStep::Hour, &P::hour, "-1", -1.0f, false},
                      BoundCase{"hourMinus0999", EntryStep::Hour, &P::hour, "-.999", -0.999f, true},
                      BoundCase{"hour24999", EntryStep::Hour, &P::hour, "24.999", 24.999f, true},
                      BoundCase{"hour25", EntryStep::Hour, &P::hour, "25", 25.0f, false},
                      BoundCase{"longitudeMinus1", EntryStep::Longitude, &P::westLongitude, "-1", -1.0f, false},
                      BoundCase{"longitudeMinus0999", EntryStep::Longitude, &P::westLongitude, "-0.999", -0.999f, true},
                      BoundCase{"longitude360999", EntryStep::Longitude, &P::westLongitude, "360.999", 360.999f, true},
                      BoundCase{"longitude361", EntryStep::Longitude, &P::westLongitude, "361", 361.0f, false},
                      BoundCase{"latitudeMinus91", EntryStep::Latitude, &P::latitude, "-91", -91.0f, false},
                      BoundCase{"latitudeMinus90999", EntryStep::Latitude, &P::latitude, "-90.999", -90.999f, true},
                      BoundCase{"latitude90999", EntryStep::Latitude, &P::latitude, "90.999", 90.999f, true},
                      BoundCase{"latitude91", EntryStep::Latitude, &P::latitude, "91", 91.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The rows listed are the expected screen after one value was changed. A closing empty string
// checks that no further question was printed under the answer.
struct ChangeOneCase {
    const char* name;
    EntryStep step;
    const char* keys;
    std::vector<const char*> rows;  // the screen from row 1, which the menu has just cleared
};

class ChangeOne : public ProgramFixture, public ::testing::WithParamInterface<ChangeOneCase> {};

TEST_P(ChangeOne, AsksOneValueAndReturns) {
    const ChangeOneCase& c = GetParam();
    program.parameters.changeOneFlag = 1.0f;
    screen.selectColour(14);  // the menu's answer colour
    keyboard.type(c.keys);
    ParameterEntry(program, c.step);
    EXPECT_EQ(program.parameters.changeOneFlag, 1.0f);
    // Together with the absence of EndOfInput this shows that the step read just its own answers
    // and did not go on to the next question.
    EXPECT_EQ(keyboard.remaining(), 0u);
    for (std::size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(row(static_cast<int>(r) + 1), c.rows[r]) << r + 1;
}

// The month and hour cases show a range refusal wiping the screen: the first question is gone, and
// message and label fill rows 1 and 2. The horizon case shows the opposite, with the refused x
// still standing above the repeated label.
INSTANTIATE_TEST_SUITE_P(
    EachStep, ChangeOne,
    ::testing::Values(
        ChangeOneCase{"year", EntryStep::Year, "1990\n",
                      {"", "note that date and time are in Universal Time", "", "Year (1975-2000): ? 1990", ""}},
        ChangeOneCase{"month", EntryStep::Month, "13\n6\n",
                      {"              INPUT OUT OF RANGE", "Month (1-12): ? 6", ""}},
        ChangeOneCase{"day", EntryStep::Day, "15\n", {"Day (1-31): ? 15", ""}},
        ChangeOneCase{"hour", EntryStep::Hour, "25\n23.5\n",
                      {"              INPUT OUT OF RANGE", "Hour (0-24): ? 23.5", ""}},
        ChangeOneCase{"longitude", EntryStep::Longitude, "-0.5\n", {"", "West Longitude (0-360): ? -0.5", ""}},
        ChangeOneCase{"latitude", EntryStep::Latitude, "-33.5\n", {"Latitude (+90--90): ? -33.5", ""}},
        ChangeOneCase{"horizon", EntryStep::Horizon, "x\ne\n",
                      {"", "HORIZON (N-E-S-W):? x", "HORIZON (N-E-S-W):? e", ""}},
        ChangeOneCase{"option", EntryStep::Option, "3\nstars.dat\n",
                      {"Choose Option:", "   1 = Solar System Only", "   2 = Solar System and Stars",
                       "   3 = Also plot objects from File", "   Enter Option: ? 3", "       enter file name:? stars.dat",
                       ""}},
        // a refused file name: the read's own prompt stands again before the fresh "? "
        ChangeOneCase{"optionFileNameAskedAgain", EntryStep::Option, "3\na,b\nstars.dat\n",
                      {"Choose Option:", "   1 = Solar System Only", "   2 = Solar System and Stars",
                       "   3 = Also plot objects from File", "   Enter Option: ? 3", "       enter file name:? a,b",
                       "?Redo from start", "       enter file name:? stars.dat", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FullEntry, ChangingOneLeavesTheOtherFieldsAlone) {
    program.parameters.changeOneFlag = 1.0f;
    keyboard.type(TypicalEntry);
    program.parameters.changeOneFlag = 0.0f;
    ParameterEntry(program, EntryStep::Header);
    // A copy taken after the full entry, because the next call writes into the same parameters.
    const ObservingParameters before = program.parameters;
    program.parameters.changeOneFlag = 1.0f;
    // One line is enough only because the flag is 1; going on to the longitude would throw
    // EndOfInput.
    keyboard.type("12\n");
    ParameterEntry(program, EntryStep::Hour);
    EXPECT_EQ(program.parameters.hour, 12.0f);
    EXPECT_EQ(program.parameters.year, before.year);
    EXPECT_EQ(program.parameters.latitude, before.latitude);
    EXPECT_EQ(program.parameters.horizon, before.horizon);
}

// In a full entry the same note is colour 12. Starting at Year leaves the colour selected by the
// caller in force for the note, so 14 is set here first.
TEST_F(FullEntry, AYearNoteFromTheMenuIsInTheAnswerColour) {
    program.parameters.changeOneFlag = 1.0f;
    screen.selectColour(14);
    keyboard.type("1990\n");
    ParameterEntry(program, EntryStep::Year);
    EXPECT_EQ(colourOf(2, "note"), 14);
}

// Refusing the year restarts at the heading, which clears the flag, so changing one value becomes
// a complete entry. The script therefore needs all eight answers after 1974, and a caller can't
// rely on the flag still being 1 afterwards.
TEST_F(FullEntry, ARefusedYearFromTheMenuTurnsIntoAFullEntry) {
    program.parameters.changeOneFlag = 1.0f;
    keyboard.type("1974\n").type(TypicalEntry);
    ParameterEntry(program, EntryStep::Year);
    EXPECT_EQ(program.parameters.changeOneFlag, 0.0f);
    EXPECT_EQ(program.parameters.year, 1985.0f);
    EXPECT_EQ(program.parameters.plotOption, 1.0f);
    EXPECT_EQ(keyboard.remaining(), 0u);
    EXPECT_EQ(row(1), "              Enter Parameters");
    EXPECT_EQ(row(20), "   Enter Option: ? 1");
}

// Hostile lines at every prompt: each is refused the way its prompt refuses text, and a good
// answer afterwards is taken as usual.
struct HostileCase {
    const char* name;
    // Holds no Enter, so the keys share a line with the good answer typed after them and must
    // leave nothing behind in it.
    std::string keys;
};

class HostileInput : public ProgramFixture, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileInput, AtEveryPromptNothingBreaks) {
    const std::string junk = GetParam().keys;
    // Nine prompts, each with the same junk in front of its answer. Option 3 is chosen so that the
    // file name prompt is reached too.
    keyboard.type(junk).type("1985\n")
        .type(junk).type("3\n")
        .type(junk).type("1\n")
        .type(junk).type("22\n")
        .type(junk).type("80\n")
        .type(junk).type("40\n")
        .type(junk).type("s\n")
        .type(junk).type("3\n")
        .type(junk).type("file.dat\n");
    ParameterEntry(program, EntryStep::Header);
    ExpectTypicalValues(program.parameters, 3.0f);
    EXPECT_EQ(program.parameters.objectFileName, "file.dat");
    EXPECT_EQ(keyboard.remaining(), 0u);
    for (int r = 1; r <= ScreenRows; ++r) {
        // Works whether char is signed or not: a byte above 127 fails the first comparison when
        // negative and the second when positive.
        for (const char c : screen.rowText(r)) EXPECT_TRUE(c >= ' ' && c <= '~') << "raw byte on row " << r;
    }
}

// The literal with the escape is split in two because \x takes every hex digit that follows and
// would swallow the 2. In the last case 255 backspaces are enough for 300 letters, as a line holds
// no more than 255 characters.
INSTANTIATE_TEST_SUITE_P(
    Lines, HostileInput,
    ::testing::Values(
        // a letter line at a number prompt asks again; at the horizon prompt it is refused silently;
        // as a plot option it is asked again, as a file name it would be taken, so it is erased
        HostileCase{"lettersErased", "abc\b\b\b"},
        HostileCase{"controlBytes", "\x01\x02\t\x1b\x7f\x1a"},
        HostileCase{"escapeInTheMiddleOfALine", "1\x1b" "2\b\b"},
        HostileCase{"threeHundredCharacters", std::string(300, 'x') + std::string(255, '\b')}),
    [](const auto& info) { return std::string(info.param.name); });

// Bad and good answers alternate at the number prompts. A lone comma is refused although an empty
// line would read as 0, because it separates two values. The horizon gets only its good answer,
// since letters there are ordinary text.
TEST_F(FullEntry, LettersAndCommasAtEveryNumberPrompt) {
    keyboard.type("x\n1985\n1,2\n3\nday\n1\n,\n22\nlong\n80\n4 0\n40\ns\nopt\n1\n");
    ParameterEntry(program, EntryStep::Header);
    EXPECT_EQ(program.parameters.latitude, 40.0f);
    EXPECT_EQ(program.parameters.plotOption, 1.0f);
    EXPECT_EQ(keyboard.remaining(), 0u);
}

TEST_F(FullEntry, ThreeHundredCharactersAreCutAtTwoHundredFiftyFive) {
    keyboard.type(std::string(300, '9') + "\n").type("1985\n");
    EXPECT_THROW(ParameterEntry(program, EntryStep::Header), EndOfInput);
    // One ring for each character that no longer fits: 300 - 255 = 45.
    EXPECT_EQ(bell.rings, 45);
    EXPECT_EQ(program.parameters.year, 1985.0f);  // 255 nines overflowed and were asked again
}

TEST_F(FullEntry, EndOfInputAtAnyPromptEndsTheEntry) {
    const std::string answers[] = {"1985\n", "3\n", "1\n", "22\n", "80\n", "40\n", "s\n", "3\n"};
    // Runs from no answers to all eight, nine rounds in total. With all eight given, the last
    // being option 3, the input ends at the file name prompt.
    for (std::size_t given = 0; given <= std::size(answers); ++given) {
        testing::ScriptedKeyboard script;
        // Each round has its own keyboard and program, so neither unread keys nor stored
        // parameters carry over. The display is shared, which does no harm because no row is
        // examined here.
        Program fresh{Platform{display, script, bell, pause, printer}};
        for (std::size_t i = 0; i < given; ++i) script.type(answers[i]);
        EXPECT_THROW(ParameterEntry(fresh, EntryStep::Header), EndOfInput) << given;
    }
}

// ---- Answers given ahead (a page's address): each answers its own prompt, once.

// An address's values by name, as a page's URLSearchParams would give them.
AddressAnswers FromAddress(const std::map<std::string, std::string, std::less<>>& values) {
    return AnswersFromAddress([&values](std::string_view name) -> std::optional<std::string> {
        const auto found = values.find(name);
        if (found == values.end()) return std::nullopt;
        return found->second;
    });
}

const std::map<std::string, std::string, std::less<>> WholeExample = {
    {"year", "1985"}, {"month", "3"}, {"day", "1"},     {"hour", "22"},
    {"west", "80"},   {"lat", "40"},  {"facing", "s"}, {"plot", "2"}};

class GivenEntry : public ProgramFixture {};

// The screen of the whole entry, given or typed, as the full entry lays it out row by row.
TEST_F(GivenEntry, AnswersShowAsTypedAndFillEveryField) {
    program.given = FromAddress(WholeExample).given;
    ParameterEntry(program, EntryStep::Header);
    const char* expected[] = {
        "              Enter Parameters", "", "note that date and time are in Universal Time", "",
        "Year (1975-2000): ? 1985", "Month (1-12): ? 3", "Day (1-31): ? 1", "", "Hour (0-24): ? 22", "",
        "West Longitude (0-360): ? 80", "Latitude (+90--90): ? 40", "", "HORIZON (N-E-S-W):? s", "",
        "Choose Option:", "   1 = Solar System Only", "   2 = Solar System and Stars",
        "   3 = Also plot objects from File", "   Enter Option: ? 2", "",
    };
    for (int r = 1; r <= 21; ++r) EXPECT_EQ(row(r), expected[r - 1]) << "row " << r;
    EXPECT_EQ(colourOf(5, "? 1985"), 14);
    const ObservingParameters& p = program.parameters;
    EXPECT_EQ(p.year, 1985.0f);
    EXPECT_EQ(p.hour, 22.0f);
    EXPECT_EQ(p.latitude, 40.0f);
    EXPECT_EQ(p.horizon, "S");
    EXPECT_EQ(p.plotOption, 2.0f);
    EXPECT_EQ(keyboard.remaining(), 0u);
}

TEST_F(GivenEntry, TheFileNameAnswersItsOwnPromptOnly) {
    auto values = WholeExample;
    values["plot"] = "3";
    values["file"] = "MYSTARS.DAT";
    program.given = FromAddress(values).given;
    ParameterEntry(program, EntryStep::Header);
    EXPECT_EQ(row(21), "       enter file name:? MYSTARS.DAT");
    EXPECT_EQ(program.parameters.objectFileName, "MYSTARS.DAT");
}

// A refused answer's question is asked again of the person, and so is every question after it.
TEST_F(GivenEntry, ARefusedAnswerLeavesThatPromptAndTheRestToThePerson) {
    program.given = FromAddress({{"year", "1985"}, {"month", "13"}, {"day", "1"}, {"hour", "5"}}).given;
    keyboard.line("3").line("2").line("6").line("0").line("0").line("n").line("1");
    ParameterEntry(program, EntryStep::Header);
    EXPECT_EQ(row(1), "              INPUT OUT OF RANGE");
    EXPECT_EQ(row(2), "Month (1-12): ? 3");
    EXPECT_EQ(row(3), "Day (1-31): ? 2");
    EXPECT_EQ(row(5), "Hour (0-24): ? 6");
    EXPECT_EQ(program.parameters.day, 2.0f);
    EXPECT_EQ(keyboard.remaining(), 0u);
}

TEST_F(GivenEntry, AMissingAnswerLeavesTheRestUntyped) {
    program.given = FromAddress({{"year", "1985"}, {"month", "3"}, {"hour", "5"}}).given;
    keyboard.line("1").line("7").line("0").line("0").line("n").line("1");
    ParameterEntry(program, EntryStep::Header);
    EXPECT_EQ(row(7), "Day (1-31): ? 1");
    EXPECT_EQ(row(9), "Hour (0-24): ? 7");
    EXPECT_EQ(program.parameters.hour, 7.0f);
}

TEST_F(GivenEntry, AnAnswerThatIsNoNumberIsRedoneByThePerson) {
    program.given = FromAddress({{"year", "19x5"}}).given;
    keyboard.line("1985");
    EXPECT_THROW(ParameterEntry(program, EntryStep::Header), EndOfInput);
    EXPECT_EQ(row(5), "Year (1975-2000): ? 19x5");
    EXPECT_EQ(row(6), "?Redo from start");
    EXPECT_EQ(row(7), "? 1985");
    EXPECT_EQ(program.parameters.year, 1985.0f);
}

// Only the first entry is answered: option 11's entry, and a later file prompt, are the person's.
TEST_F(GivenEntry, AnswersServeTheFirstEntryOnly) {
    auto values = WholeExample;
    values["file"] = "MINE.TXT";
    program.given = FromAddress(values).given;
    ParameterEntry(program, EntryStep::Header);
    EXPECT_FALSE(AnyGivenAnswer(program.given));
    program.parameters.changeOneFlag = 1.0f;
    keyboard.line("3").line("OTHER.TXT");
    ParameterEntry(program, EntryStep::Option);
    EXPECT_EQ(program.parameters.objectFileName, "OTHER.TXT");
}

TEST_F(GivenEntry, GivenAnswersStandForTheTitlesKey) {
    program.given = FromAddress({{"year", "1985"}}).given;
    StartUp(program);  // no key scripted: a wait would end the input
    EXPECT_EQ(row(23), "Press any key to begin . . .");
}

}  // namespace
}  // namespace zenovar
