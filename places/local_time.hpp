#pragma once
// Local time in a time zone of tzdata, turned into Universal Time and back.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace zenovar {

// A time of the Gregorian calendar to the second, local or universal as said where used.
struct CivilTime {
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// A zone that is not in the time-zone database, or a local time its clocks never showed.
class LocalTimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One instant seen both ways.
struct ZonedInstant {
    std::int64_t unixSeconds = 0;  // seconds since 1970-01-01 00:00 UT
    CivilTime universal;
    CivilTime local;
    int offsetSeconds = 0;         // local less universal
    std::string zoneAbbreviation;  // as tzdata writes it ("MDT", "LMT", "-03")
    bool repeated = false;         // the local time came twice; this is the first of the two
};

// The instant that local time shows in zone (e.g. "America/Denver"): before the zone's first
// rule its local mean time, as tzdata has it; where the clocks went back, the first of the two
// instants, with repeated set. Throws LocalTimeError for an unknown zone and for a local time
// skipped when the clocks went forward (its message names the gap). Reads tzdata's zone file.
ZonedInstant InstantOfLocalTime(const std::string& zone, const CivilTime& local);

// The instant unixSeconds in zone (repeated is never set). Throws LocalTimeError for an unknown
// zone. Reads tzdata's zone file.
ZonedInstant InstantInZone(const std::string& zone, std::int64_t unixSeconds);

// An offset from UT as the chart's time line shows it: "UTC-6", "UTC+5:30", "UTC+0:53:28",
// "UTC" for none. Reads offsetSeconds only.
std::string OffsetText(int offsetSeconds);

// "YYYY-MM-DD HH:MM" of a civil time (its seconds left out). Reads time only.
std::string MinuteText(const CivilTime& time);

}  // namespace zenovar
