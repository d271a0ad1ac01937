#include <gtest/gtest.h>

#include <string>

#include "places/local_time.hpp"

namespace zenovar {
namespace {

// Expected instants worked out by Python's zoneinfo from the same tzdata
// (tests/places/local_time_cases.py prints them): summer and winter time in both hemispheres,
// the hours repeated when the clocks go back (the first is taken), and local mean time before
// a zone's first rule.
TEST(InstantOfLocalTime, AgreesWithZoneinfo) {
    const struct {
        const char* zone;
        CivilTime local;
        CivilTime universal;
        int offset;
        const char* abbreviation;
        bool repeated;
    } cases[] = {
        {"America/Denver", {2027, 7, 4, 21, 30}, {2027, 7, 5, 3, 30}, -21600, "MDT", false},
        {"America/Denver", {2027, 1, 15, 21, 30}, {2027, 1, 16, 4, 30}, -25200, "MST", false},
        {"Australia/Sydney", {2027, 1, 15, 21, 30}, {2027, 1, 15, 10, 30}, 39600, "AEDT", false},
        {"Australia/Sydney", {2027, 7, 15, 21, 30}, {2027, 7, 15, 11, 30}, 36000, "AEST", false},
        {"America/Denver", {2027, 11, 7, 1, 30}, {2027, 11, 7, 7, 30}, -21600, "MDT", true},
        {"Australia/Sydney", {2027, 4, 4, 2, 30}, {2027, 4, 3, 15, 30}, 39600, "AEDT", true},
        {"America/Denver", {1880, 1, 1, 12, 0}, {1880, 1, 1, 18, 59, 56}, -25196, "LMT", false},
        {"Asia/Kolkata", {1850, 6, 1, 0, 0}, {1850, 5, 31, 18, 6, 32}, 21208, "LMT", false},
        {"Europe/London", {1980, 6, 21, 0, 30}, {1980, 6, 20, 23, 30}, 3600, "BST", false},
        {"America/Sao_Paulo", {1985, 11, 2, 23, 59}, {1985, 11, 3, 1, 59}, -7200, "-02", false},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.zone) + " " + MinuteText(c.local);
        const ZonedInstant instant = InstantOfLocalTime(c.zone, c.local);
        EXPECT_EQ(MinuteText(instant.universal), MinuteText(c.universal)) << name;
        EXPECT_EQ(instant.universal.second, c.universal.second) << name;
        EXPECT_EQ(instant.offsetSeconds, c.offset) << name;
        EXPECT_EQ(instant.zoneAbbreviation, c.abbreviation) << name;
        EXPECT_EQ(instant.repeated, c.repeated) << name;
        EXPECT_EQ(MinuteText(instant.local), MinuteText(c.local)) << name;
        // Back again from the instant: the same local time.
        const ZonedInstant back = InstantInZone(c.zone, instant.unixSeconds);
        EXPECT_EQ(MinuteText(back.local), MinuteText(c.local)) << name;
        EXPECT_EQ(back.offsetSeconds, c.offset) << name;
    }
}

// The hours skipped when the clocks go forward (zoneinfo: going to UT and back does not give
// them again): refused, naming the gap.
TEST(InstantOfLocalTime, RefusesASkippedHourNamingTheGap) {
    const struct {
        const char* zone;
        CivilTime local;
        const char* gap;
    } cases[] = {
        {"America/Denver", {2027, 3, 14, 2, 30}, "from 02:00 UTC-7 straight to 03:00 UTC-6"},
        {"Australia/Sydney", {2027, 10, 3, 2, 30}, "from 02:00 UTC+10 straight to 03:00 UTC+11"},
    };
    for (const auto& c : cases) {
        try {
            InstantOfLocalTime(c.zone, c.local);
            ADD_FAILURE() << c.zone << " took a skipped hour";
        } catch (const LocalTimeError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(MinuteText(c.local) + " is no time in " + c.zone), std::string::npos) << message;
            EXPECT_NE(message.find(c.gap), std::string::npos) << message;
        }
    }
}

TEST(InstantOfLocalTime, RefusesAnUnknownZone) {
    EXPECT_THROW(InstantOfLocalTime("Mars/Olympus_Mons", {2027, 1, 1, 0, 0}), LocalTimeError);
    EXPECT_THROW(InstantInZone("", 0), LocalTimeError);
}

TEST(OffsetText, HoursMinutesAndSecondsOnlyWhereNeeded) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{0, "UTC"}, {-21600, "UTC-6"}, {19800, "UTC+5:30"}, {-12600, "UTC-3:30"},
                 {21208, "UTC+5:53:28"}, {-25196, "UTC-6:59:56"}, {46800, "UTC+13"}};
    for (const auto& c : cases) EXPECT_EQ(OffsetText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace zenovar
