#include "dialogue/given_answers.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dialogue/parameter_entry.hpp"
#include "dialogue/start_up.hpp"
#include "tests/support/program_fixture.hpp"

namespace zenovar {
namespace {

using testing::ProgramFixture;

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

TEST(GivenAnswerRefusal, SaysWhyAPromptCannotTakeAValue) {
    struct Case {
        std::string value;
        std::string_view reason;
    };
    const Case cases[] = {
        {"1985", ""},
        {"", ""},  // an empty line is an answer (0, or an empty text)
        {" -33.5 ", ""},
        {std::string(255, '9'), ""},
        {std::string(256, '9'), "is longer than the 255 characters a prompt takes"},
        {"1985\r3", "holds a line end"},
        {"9\n", "holds a line end"},
        {"\r" + std::string(300, '9'), "holds a line end"},
        {"\xC3\xBCn\xC3\xAF.txt", "holds a character the keyboard cannot type"},  // "ünï.txt" in UTF-8
        {std::string("a\0b", 3), "holds a character the keyboard cannot type"},
        {"\x7F", "holds a character the keyboard cannot type"},
        {"~ !", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GivenAnswerRefusal(c.value), c.reason) << c.value;
}

TEST(AnswersFromAddress, TakesEveryNamedValueInItsSlot) {
    const AddressAnswers address = FromAddress({{"year", "1985"}, {"file", "MINE.TXT"}, {"other", "x"}});
    EXPECT_EQ(address.refused, "");
    EXPECT_EQ(address.given.bySlot[static_cast<std::size_t>(AnswerSlot::Year)], "1985");
    EXPECT_EQ(address.given.bySlot[static_cast<std::size_t>(AnswerSlot::ObjectFile)], "MINE.TXT");
    EXPECT_FALSE(address.given.bySlot[static_cast<std::size_t>(AnswerSlot::Month)].has_value());
}

TEST(AnswersFromAddress, OneValueNoPromptTakesRefusesThemAllSayingWhich) {
    const AddressAnswers address = FromAddress({{"year", "1985\r3\r1"}, {"month", "3"}, {"file", "\xE2\x98\x85.txt"}});
    EXPECT_FALSE(AnyGivenAnswer(address.given));
    EXPECT_EQ(address.refused,
              "The link's answers were not typed: year= holds a line end; "
              "file= holds a character the keyboard cannot type.");
}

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
