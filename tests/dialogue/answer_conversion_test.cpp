/*
 * Runs typed lines through ConvertNumberAnswer and ConvertTextAnswer and checks what comes back.
 * Two tables feed two parameterised tests, in which a row's expected status decides whether its
 * value or text is compared as well. One plain test adds numbers hundreds of digits long, built at
 * run time.
 */
#include "dialogue/answer_conversion.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace zenovar {
namespace {

struct NumberCase {
    const char* line;
    AnswerStatus status;
    float value;
};

class NumberAnswers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberAnswers, Convert) {
    const NumberAnswer answer = ConvertNumberAnswer(GetParam().line);
    EXPECT_EQ(answer.status, GetParam().status) << GetParam().line;
    if (GetParam().status == AnswerStatus::Accepted) {
        // Exact equality: the conversion must give the very float the compiler makes of the
        // literal, with no tolerance in the last digit.
        EXPECT_EQ(answer.value, GetParam().value) << GetParam().line;
    }
}

constexpr auto A = AnswerStatus::Accepted;
constexpr auto R = AnswerStatus::Redo;
constexpr auto O = AnswerStatus::Overflow;

// The exponent letter may be e, E or d: 25d-1 is 25 * 10^-1 = 2.5. A number too small for a float
// is accepted as 0, while 3e38 overflows although a float could hold it.
INSTANTIATE_TEST_SUITE_P(
    Lines, NumberAnswers,
    ::testing::Values(
        NumberCase{"", A, 0.0f}, NumberCase{"    ", A, 0.0f}, NumberCase{"1985", A, 1985.0f},
        NumberCase{"  1985  ", A, 1985.0f}, NumberCase{"+12", A, 12.0f}, NumberCase{"-0.5", A, -0.5f},
        NumberCase{"-.5", A, -0.5f}, NumberCase{".5", A, 0.5f}, NumberCase{"5.", A, 5.0f},
        NumberCase{"1e3", A, 1000.0f}, NumberCase{"1E+3", A, 1000.0f}, NumberCase{"25d-1", A, 2.5f},
        NumberCase{"1974.01", A, 1974.01f}, NumberCase{"1e-60", A, 0.0f}, NumberCase{"0.000", A, 0.0f},
        NumberCase{"abc", R, 0}, NumberCase{"12abc", R, 0}, NumberCase{"1,2", R, 0}, NumberCase{",", R, 0},
        NumberCase{"-", R, 0}, NumberCase{".", R, 0}, NumberCase{"1e", R, 0}, NumberCase{"1 2", R, 0},
        NumberCase{"1..2", R, 0}, NumberCase{"0x10", R, 0}, NumberCase{"inf", R, 0}, NumberCase{"nan", R, 0},
        NumberCase{"\"5\"", R, 0},
        // the range ends at 2^127 after rounding
        NumberCase{"1.7014117e38", A, 1.70141173e38f}, NumberCase{"1.701412e38", O, 0},
        NumberCase{"-1.701412E+38", O, 0}, NumberCase{"3e38", O, 0}, NumberCase{"1e39", O, 0},
        NumberCase{"1e99999999999", O, 0}, NumberCase{"0.0001e99999999", O, 0},
        NumberCase{"1e-99999999999", A, 0.0f}));

TEST(NumberAnswers, ThreeHundredDigitsOverflow) {
    EXPECT_EQ(ConvertNumberAnswer(std::string(300, '9')).status, AnswerStatus::Overflow);
    // A point, 300 zeros and a 1 make 10^-301, far below the smallest float, so the value is 0.
    EXPECT_EQ(ConvertNumberAnswer("." + std::string(300, '0') + "1").value, 0.0f);
}

struct TextCase {
    const char* line;
    AnswerStatus status;
    const char* text;
};

class TextAnswers : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextAnswers, Convert) {
    const TextAnswer answer = ConvertTextAnswer(GetParam().line);
    EXPECT_EQ(answer.status, GetParam().status) << GetParam().line;
    if (GetParam().status == AnswerStatus::Accepted) {
        EXPECT_EQ(answer.text, GetParam().text);
    }
}

// Blanks around a text are dropped, but those inside quotes stay. A comma is refused unless
// quoted, a missing closing quote is forgiven, and text after a closing quote is refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, TextAnswers,
    ::testing::Values(TextCase{"  w  ", A, "w"}, TextCase{"", A, ""}, TextCase{"my stars.dat ", A, "my stars.dat"},
                      TextCase{"\"a, b\"", A, "a, b"}, TextCase{"  \"  padded \"  ", A, "  padded "},
                      TextCase{"\"open", A, "open"}, TextCase{"N,E", R, ""}, TextCase{"\"a\"b", R, ""},
                      TextCase{"\"a\",b", R, ""}));

}  // namespace
}  // namespace zenovar
