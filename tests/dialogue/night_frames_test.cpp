#include "dialogue/night_frames.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace zenovar {
namespace {

ObservingParameters Start(float year, float month, float day, float hour) {
    ObservingParameters p;
    p.year = year;
    p.month = month;
    p.day = day;
    p.hour = hour;
    p.westLongitude = 80.0f;
    p.latitude = 40.0f;
    p.horizon = "S";
    p.plotOption = 1.0f;
    return p;
}

FrameStep Minutes(const std::string& text) {
    const FrameStepReading reading = ReadFrameStep(text);
    EXPECT_TRUE(reading.step) << text << ": " << reading.problem;
    return reading.step.value_or(FrameStep{});
}

struct RollCase {
    const char* name;
    ObservingParameters start;
    const char* minutes;
    std::size_t frame;
    float year, month, day, hour;  // frame's date and hour, counted by hand on the calendar
};

void PrintTo(const RollCase& c, std::ostream* out) { *out << c.name; }

class FrameRollTest : public ::testing::TestWithParam<RollCase> {};

TEST_P(FrameRollTest, FrameHoldsTheCalendarDateAndTheHourNearestTheInstant) {
    const RollCase& c = GetParam();
    const NightInstants night = NightFrameInstants(c.start, c.frame + 1, Minutes(c.minutes));
    ASSERT_EQ(night.problem, NightProblem::None);
    ASSERT_EQ(night.frames.size(), c.frame + 1);
    const ObservingParameters& f = night.frames[c.frame];
    EXPECT_EQ(f.year, c.year);
    EXPECT_EQ(f.month, c.month);
    EXPECT_EQ(f.day, c.day);
    EXPECT_EQ(f.hour, c.hour);
    // Everything but the date and hour is the start's.
    EXPECT_EQ(f.westLongitude, c.start.westLongitude);
    EXPECT_EQ(f.latitude, c.start.latitude);
    EXPECT_EQ(f.horizon, c.start.horizon);
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, FrameRollTest,
    ::testing::Values(
        // The example: 23.5 h + 0.75 h = 24.25 h, past midnight of the year's last day.
        RollCase{"year_end", Start(1987, 12, 31, 23.5f), "45", 1, 1988, 1, 1, 0.25f},
        RollCase{"january_end", Start(1985, 1, 31, 23), "60", 1, 1985, 2, 1, 0},
        RollCase{"february_common_year", Start(1985, 2, 28, 23.75f), "30", 1, 1985, 3, 1, 0.25f},
        RollCase{"february_leap_year", Start(1984, 2, 28, 23.75f), "30", 1, 1984, 2, 29, 0.25f},
        // 2000 is a leap year under the program's rule (every fourth year), as in the calendar.
        RollCase{"february_2000", Start(2000, 2, 28, 23.5f), "60", 1, 2000, 2, 29, 0.5f},
        RollCase{"leap_day_2000_end", Start(2000, 2, 29, 23.5f), "60", 1, 2000, 3, 1, 0.5f},
        RollCase{"april_end", Start(1990, 4, 30, 20), "1.5E2", 2, 1990, 5, 1, 1},  // 20 h + 2 x 2.5 h
        RollCase{"into_2000", Start(1999, 12, 31, 23), "90", 1, 2000, 1, 1, 0.5f},
        // 48 frames of 15 minutes: frame 47 is 11.75 h on, 18 h + 11.75 h = 29.75 h.
        RollCase{"night_of_48", Start(1985, 3, 1, 18), "15", 47, 1985, 3, 2, 5.75f},
        // Many days on: 10000 frames of 1 hour from 1980-01-01 0 h; frame 9999 is 9999 h =
        // 416 days 15 h on, and 1980 has 366 days: 1981 February 20 (day 51 of 1981).
        RollCase{"thousands_of_hours", Start(1980, 1, 1, 0), "60", 9999, 1981, 2, 20, 15},
        // 22.1 h is held as 22.1000003814697265625 (the float nearest 22.1); 19 steps of 0.1 h
        // later the exact instant is 2^-22 h (3.814697265625e-07) after the next midnight,
        // where a sum of floats reaches 24 h on the same day instead.
        RollCase{"hour_of_float_start", Start(1985, 3, 1, 22.1f), "6", 19, 1985, 3, 2, 3.814697265625e-07f},
        // 9 steps of a tenth of a minute are 0.015 h exactly; the nearest float is the
        // literal 0.015f, where 9 * (0.1f / 60) in floats gives the float above it.
        RollCase{"decimal_minutes_exact", Start(1985, 3, 1, 0), "0.1", 9, 1985, 3, 1, 0.015f},
        // Frame 0 is the start as given, also an hour past 24.
        RollCase{"start_as_given", Start(1985, 3, 1, 24.5f), "30", 0, 1985, 3, 1, 24.5f},
        RollCase{"start_past_24_rolls_at_next", Start(1985, 3, 1, 24.5f), "30", 1, 1985, 3, 2, 1},
        // The range's last instant, 2000 December 31, 24 h, is the hour the dialogue holds for
        // it, as the start or reached by steps: 2001 January 1 is outside the range.
        RollCase{"last_instant_as_start", Start(2000, 12, 31, 24), "30", 0, 2000, 12, 31, 24},
        RollCase{"last_instant_reached", Start(2000, 12, 31, 23), "30", 2, 2000, 12, 31, 24},
        RollCase{"last_instant_from_the_day_before", Start(2000, 12, 30, 23), "60", 25, 2000, 12, 31, 24}),
    [](const ::testing::TestParamInfo<RollCase>& info) { return std::string(info.param.name); });

TEST(NightFrameInstants, EveryFrameIsOneStepAfterTheLast) {
    // Across midnight and a year's end: 1987-12-31 22 h, every 30 minutes, 9 frames.
    const NightInstants night = NightFrameInstants(Start(1987, 12, 31, 22), 9, Minutes("30"));
    ASSERT_EQ(night.problem, NightProblem::None);
    const float expected[][4] = {{1987, 12, 31, 22},  {1987, 12, 31, 22.5f}, {1987, 12, 31, 23},
                                 {1987, 12, 31, 23.5f}, {1988, 1, 1, 0},     {1988, 1, 1, 0.5f},
                                 {1988, 1, 1, 1},     {1988, 1, 1, 1.5f},    {1988, 1, 1, 2}};
    ASSERT_EQ(night.frames.size(), std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        const ObservingParameters& f = night.frames[k];
        EXPECT_EQ((std::vector<float>{f.year, f.month, f.day, f.hour}),
                  (std::vector<float>{expected[k][0], expected[k][1], expected[k][2], expected[k][3]}))
            << "frame " << k;
    }
}

struct RangeCase {
    const char* name;
    ObservingParameters start;
    std::size_t count;
    const char* minutes;
    NightProblem problem;
    std::size_t firstOutside;
};

void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

class NightRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(NightRangeTest, FramesOutsideTheTablesOrAStartOffTheCalendarAreRefused) {
    const RangeCase& c = GetParam();
    const NightInstants night = NightFrameInstants(c.start, c.count, Minutes(c.minutes));
    EXPECT_EQ(night.problem, c.problem);
    EXPECT_TRUE(night.frames.empty());
    if (c.problem == NightProblem::BeforeFirstYear || c.problem == NightProblem::AfterLastYear) {
        EXPECT_EQ(night.firstOutside, c.firstOutside);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, NightRangeTest,
    ::testing::Values(
        // 23 h, 23.5 h, 24 h (the range's last instant), then 24.5 h: 2001 January 1, 0.5 h,
        // which the tables do not cover.
        RangeCase{"past_2000", Start(2000, 12, 31, 23), 4, "30", NightProblem::AfterLastYear, 3},
        // A billionth of a minute past the last instant.
        RangeCase{"just_past_the_last_instant", Start(2000, 12, 31, 24), 2, ".000000001", NightProblem::AfterLastYear, 1},
        // -0.5 h on 1975 January 1 is 1974 December 31, 23.5 h.
        RangeCase{"before_1975", Start(1975, 1, 1, -0.5f), 2, "10", NightProblem::BeforeFirstYear, 0},
        RangeCase{"one_step_past_the_range", Start(1985, 3, 1, 0), 2, "1e9", NightProblem::AfterLastYear, 1},
        RangeCase{"february_30", Start(1985, 2, 30, 0), 2, "10", NightProblem::StartNotCalendarDate, 0},
        RangeCase{"february_29_common_year", Start(1985, 2, 29, 0), 2, "10", NightProblem::StartNotCalendarDate, 0},
        RangeCase{"fraction_of_a_year", Start(1985.5f, 3, 1, 0), 2, "10", NightProblem::StartNotCalendarDate, 0},
        RangeCase{"fraction_of_a_day", Start(1985, 3, 1.5f, 0), 2, "10", NightProblem::StartNotCalendarDate, 0},
        // Hours the dialogue refuses: counted in units they would reach an int as NaN, or
        // shift past the count's 127 bits.
        RangeCase{"hour_not_a_number", Start(1985, 3, 1, std::numeric_limits<float>::quiet_NaN()), 2, "10",
                  NightProblem::StartNotCalendarDate, 0},
        RangeCase{"hour_far_out", Start(1985, 3, 1, 1e30f), 2, "10", NightProblem::StartNotCalendarDate, 0}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST(NightFrameInstants, TheLastHourOfTheRangeIsInside) {
    const NightInstants night = NightFrameInstants(Start(2000, 12, 31, 23), 2, Minutes("59.999"));
    ASSERT_EQ(night.problem, NightProblem::None);
    EXPECT_EQ(night.frames[1].day, 31.0f);
}

TEST(ReadFrameStep, ReadsTheNotationExactlyAndRefusesWhatIsNoStep) {
    const struct {
        const char* text;
        std::int64_t billionths;  // 0: refused
    } cases[] = {
        {"45", 45'000'000'000},       {"7.5", 7'500'000'000},     {" 15 ", 15'000'000'000},
        {"1.5E1", 15'000'000'000},    {"150d-1", 15'000'000'000}, {".000000001", 1},
        {"+2", 2'000'000'000},        {"0", 0},                   {"-5", 0},
        {"0.0", 0},                   {"abc", 0},                 {"15,5", 0},
        {"1e-10", 0},                 {"", 0},                    {"5 minutes", 0},
    };
    for (const auto& c : cases) {
        const FrameStepReading reading = ReadFrameStep(c.text);
        if (c.billionths == 0) {
            EXPECT_FALSE(reading.step) << c.text;
            EXPECT_FALSE(reading.problem.empty()) << c.text;
        } else {
            ASSERT_TRUE(reading.step) << c.text << ": " << reading.problem;
            EXPECT_EQ(reading.step->billionths, c.billionths) << c.text;
        }
    }
}

}  // namespace
}  // namespace zenovar
