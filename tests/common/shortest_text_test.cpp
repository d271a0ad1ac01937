// The shortest text of a float, built on the C library so that every build has it, against
// the C++ library's own std::to_chars of this build, which is the definition it follows.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "common/shortest_text.hpp"

namespace zenovar {
namespace {

std::string ToChars(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ToChars(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The doubles of the real sky, against the same definition: the edges, powers of two, random
// bit patterns and decimals of its ranges.
TEST(ShortestTextOfDouble, AsToCharsWritesIt) {
    const double cases[] = {0.0, -0.0, 1.0, 0.1, 1.0 / 3.0, 1e-7, 123456.789, 1e16, 1e22, 1e23, 2451545.0,
                            6.02214076e23, 5e-324, 1.7976931348623157e308, std::ldexp(1.0, 60),
                            std::ldexp(1.0, -1074), 359.99999999999994, -23.439291111111111,
                            std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (const double value : cases) EXPECT_EQ(ShortestText(value), ToChars(value)) << value;
    std::mt19937_64 random(20270101);
    for (int compared = 0; compared < 100000;) {
        const double value = std::bit_cast<double>(static_cast<std::uint64_t>(random()));
        if (std::isnan(value)) continue;
        ASSERT_EQ(ShortestText(value), ToChars(value)) << std::bit_cast<std::uint64_t>(value);
        ++compared;
    }
    for (int i = -36000; i <= 36000; i += 7) {
        const double value = i / 100.0 + i * 1e-9;
        ASSERT_EQ(ShortestText(value), ToChars(value)) << value;
    }
}

TEST(ShortestText, TheEdgesAsToCharsWritesThem) {
    const float cases[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 1e-5f, 1e-4f, 123456.0f, 1234567.0f, 12345678.0f,
                           1e10f, 3.4028235e38f, 1.17549435e-38f, 1.4e-45f, 16777216.0f, 0.3f, 2.5f,
                           std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN(),
                           // powers of two, where the interval that reads back is lopsided
                           std::ldexp(1.0f, 90), std::ldexp(1.0f, -100), std::ldexp(1.0f, 127), 8388608.0f};
    for (const float value : cases) {
        EXPECT_EQ(ShortestText(value), ToChars(value)) << std::bit_cast<std::uint32_t>(value);
    }
}

TEST(ShortestText, EveryPowerOfTwoAndItsNeighbours) {
    for (int exponent = -149; exponent <= 127; ++exponent) {
        const float power = std::ldexp(1.0f, exponent);
        for (const float value : {power, std::nextafter(power, 0.0f), std::nextafter(power, INFINITY)}) {
            if (std::isinf(value)) continue;
            ASSERT_EQ(ShortestText(value), ToChars(value)) << std::bit_cast<std::uint32_t>(value);
        }
    }
}

TEST(ShortestText, RandomBitPatternsOfEveryMagnitude) {
    std::mt19937 random(20261222);
    int compared = 0;
    while (compared < 300000) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isnan(value)) continue;
        ASSERT_EQ(ShortestText(value), ToChars(value)) << std::bit_cast<std::uint32_t>(value);
        ++compared;
    }
}

// The values the chart tool writes: hours, degrees and day numbers with few digits.
TEST(ShortestText, ShortDecimalsOfTheChartsRanges) {
    for (int i = -36100; i <= 36100; ++i) {
        const float value = static_cast<float>(i) / 100.0f;
        ASSERT_EQ(ShortestText(value), ToChars(value)) << i;
    }
}

}  // namespace
}  // namespace zenovar
