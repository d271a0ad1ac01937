#pragma once
// The chart tool's place and time given as a city, a time zone, a local time or the clock:
// turned into the numbers the other options give (UT date and hour, west longitude, latitude),
// which are then checked as those are.
#include <cstdint>
#include <optional>
#include <string>

#include "chart_tool/tool_options.hpp"
#include "places/city_table.hpp"
#include "places/local_time.hpp"

namespace zenovar {

// What the place and time options gave, for the outputs that tell it.
struct PlaceAndTime {
    std::optional<City> city;
    std::optional<std::string> timeZone;  // the city's, or --time-zone's
    double latitude = 0, westLongitude = 0;  // degrees; west from -180 to 180, east negative
    std::optional<ZonedInstant> instant;  // with --local-time or --now
    bool localTimeKnown = false;          // a zone to read the instant's local time in
};

// Reads texts' city, timeZone, localTime and now (the clock read as nowSeconds since 1970 UT)
// and writes texts' numbers that they stand for; refuses the combinations that say a thing
// twice and a missing number. Nothing when none of these options was given. Writes a note on
// standard error for a local time that came twice. Reads tzdata; throws Refusal.
std::optional<PlaceAndTime> AppliedPlaceAndTime(OptionTexts& texts, std::int64_t nowSeconds);

// The horizon when none was given: for the real sky the equator's side, S from the equator
// north, N south of it; for the others a usage error. Reads texts' sky, latitude and horizon
// (after AppliedPlaceAndTime); writes texts' horizon; throws Refusal.
void ApplyDefaultHorizon(OptionTexts& texts);

// The JSON members that tell the place and the time: "place", "universalDate", and
// "universalTime" unless withoutUniversalTime, "localTime" and "utcOffset" where a zone's
// local time is known; each followed by a comma. Reads given only.
std::string PlaceJsonMembers(const PlaceAndTime& given, bool withoutUniversalTime);

// The chart's time line's date and clock where a zone's local time is known: the local date as
// the line writes a date, then the clock and its offset in hours (" 2027 7 4   21.30 UTC-6",
// " 2027 7 4   21.30 UTC 5.5"); empty otherwise. Reads given only.
std::string LocalTimeLine(const PlaceAndTime& given);

// Puts PlaceJsonMembers at the head of a JSON object's text. Reads given and object.
std::string WithPlaceJson(const PlaceAndTime& given, const std::string& object);

}  // namespace zenovar
