#include "common/number_scan.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace zenovar {
namespace {

struct ScanCase {
    std::string text;
    std::size_t length;
    float value;
    bool overflow;
};

// The scanner reads the longest start that is a number and tells where it stopped; what the
// caller does with the rest (refuse it, ignore it) is the caller's rule.
TEST(ScanDecimalNumber, ReadsTheLongestNumberAtTheStart) {
    const ScanCase cases[] = {
        {"12", 2, 12.0f, false},
        {"12abc", 2, 12.0f, false},
        {"-.5", 3, -0.5f, false},
        {"+3.25", 5, 3.25f, false},
        {"1e", 1, 1.0f, false},          // an exponent letter without digits is not taken
        {"1E+", 1, 1.0f, false},
        {"1e5x", 3, 100000.0f, false},
        {"1D2", 3, 100.0f, false},       // D introduces an exponent as E does
        {"2.5d-1", 6, 0.25f, false},
        {"3.", 2, 3.0f, false},
        {"1.2.3", 3, 1.2f, false},       // one point only
        {".", 0, 0.0f, false},           // no digit, no number
        {"+", 0, 0.0f, false},
        {"", 0, 0.0f, false},
        {"abc", 0, 0.0f, false},
        {"- 5", 0, 0.0f, false},
    };
    for (const ScanCase& c : cases) {
        const ScannedNumber scanned = ScanDecimalNumber(c.text);
        EXPECT_EQ(scanned.length, c.length) << c.text;
        EXPECT_EQ(scanned.value, c.value) << c.text;
        EXPECT_EQ(scanned.overflow, c.overflow) << c.text;
    }
}

// 2^127 = 1.7014118346e38. The largest float below it is 2^127 (1 - 2^-24) = 1.70141173e38;
// 1.701412E+38 rounds to a float at or above 2^127, so it overflows.
TEST(ScanDecimalNumber, OverflowsFromTwoToThe127AfterRounding) {
    EXPECT_FALSE(ScanDecimalNumber("1.7014117e38").overflow);
    EXPECT_TRUE(ScanDecimalNumber("1.701412E+38").overflow);
    EXPECT_TRUE(ScanDecimalNumber("-1.701412E+38").overflow);
    EXPECT_TRUE(ScanDecimalNumber("1e400").overflow);
    EXPECT_TRUE(ScanDecimalNumber("123456789012345678901234567890123456789012").overflow);
}

TEST(ScanDecimalNumber, TooSmallBecomesZeroWithoutOverflow) {
    for (const char* text : {"1e-50", "0.0000000000000000000000000000000000000000000000001", "-1D-400"}) {
        const ScannedNumber scanned = ScanDecimalNumber(text);
        EXPECT_EQ(scanned.value, 0.0f) << text;
        EXPECT_FALSE(scanned.overflow) << text;
    }
    EXPECT_FALSE(ScanDecimalNumber("0e999999").overflow);  // zero stays zero at any exponent
}

// The long way's edges, each derived by hand: 16777217 lies halfway between the floats 2^24 and
// 2^24 + 2, so exactly there the even one is taken and a trace above it rounds up; 1e-40 is
// 71362.38 times the smallest subnormal 2^-149, so it reads as 71362 of them; a zero written
// with many digits keeps its sign, as a short one does.
TEST(ScanDecimalNumber, LongNumbersRoundOnceAtTiesSubnormalsAndZero) {
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"16777217.0000000000000000000", 16777216.0f},
        {"16777217.0000000000000000001", 16777218.0f},
        {"-16777219.000000000000000000", -16777220.0f},
        {"1e-40", 71362.0f * 0x1p-149f},
        {"-0.0000000000000000000000000", -0.0f},
    };
    for (const auto& c : cases) {
        const ScannedNumber scanned = ScanDecimalNumber(c.text);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(scanned.value), std::bit_cast<std::uint32_t>(c.value)) << c.text;
        EXPECT_FALSE(scanned.overflow) << c.text;
    }
}

// Short numbers take a quicker way than long ones; both must give the correctly rounded single
// value. glibc's strtof rounds correctly and serves as the independent reference.
TEST(ScanDecimalNumber, ShortAndLongNumbersRoundAsACorrectConversionDoes) {
    std::mt19937 random(1985u);
    std::uniform_int_distribution<int> digitCount(1, 22);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-14, 14);
    std::uniform_int_distribution<int> coin(0, 3);
    for (int n = 0; n < 200000; ++n) {
        std::string text = coin(random) == 0 ? "-" : "";
        const int count = digitCount(random);
        std::uniform_int_distribution<int> pointAt(0, count);
        const int point = coin(random) == 0 ? -1 : pointAt(random);
        for (int d = 0; d < count; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + digit(random));
        }
        if (point == count) text += '.';
        if (coin(random) == 0) text += "e" + std::to_string(exponent(random));
        const ScannedNumber scanned = ScanDecimalNumber(text);
        ASSERT_EQ(scanned.length, text.size()) << text;
        const float reference = std::strtof(text.c_str(), nullptr);
        ASSERT_EQ(scanned.value, reference) << text;
        ASSERT_EQ(std::signbit(scanned.value), std::signbit(reference)) << text;
    }
}

// The exact reading, worked out by hand: the significant digits without the zeros on either
// side, and the power of ten that the point, the exponent and those zeros make.
TEST(ReadExactDecimal, HoldsTheDigitsAndThePowerOfTenAsWritten) {
    const struct {
        const char* text;
        bool negative;
        const char* digits;
        int power;
    } cases[] = {
        {"45", false, "45", 0},          {"7.5", false, "75", -1},       {"+2", false, "2", 0},
        {"-0.0025", true, "25", -4},     {"1.5E1", false, "15", 0},      {"150d-1", false, "15", 0},
        {".000000001", false, "1", -9},  {"1200", false, "12", 2},       {"0012.3400", false, "1234", -2},
        {"5.", false, "5", 0},           {"2e+3", false, "2", 3},        {"1D-200000", false, "1", -100000},
        {"3e999999", false, "3", 100000}, {"0", false, "", 0},           {"-0.000", true, "", 0},
        {"123456789012345678901234567890", false, "12345678901234567890123456789", 1},
    };
    for (const auto& c : cases) {
        const std::optional<ExactDecimal> exact = ReadExactDecimal(c.text);
        ASSERT_TRUE(exact) << c.text;
        EXPECT_EQ(exact->negative, c.negative) << c.text;
        EXPECT_EQ(exact->digits, c.digits) << c.text;
        if (!exact->digits.empty()) {
            EXPECT_EQ(exact->power, c.power) << c.text;
        }
    }
}

TEST(ReadExactDecimal, RefusesAnyTextThatIsNotOneWholeNumber) {
    for (const char* text : {"", " 15", "15 ", "abc", "15,5", "1.2.3", "e5", ".", "-", "1e", "1e+", "5 minutes", "0x10"})
        EXPECT_FALSE(ReadExactDecimal(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace zenovar

