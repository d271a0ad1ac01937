#include "chart_tool/place_options.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "chart_tool/option_checks.hpp"
#include "chart_tool/tool_messages.hpp"
#include "common/json_text.hpp"
#include "common/message_text.hpp"
#include "common/number_text.hpp"
#include "common/shortest_text.hpp"
#include "dialogue/parameter_checks.hpp"
#include "places/city_search.hpp"
#include "places/zone_names.hpp"

namespace zenovar {

namespace {

// The numbers' options in RangeOptions' order.
enum NumberIndex : std::size_t { Year, Month, Day, Hour, WestLongitude, Latitude };

bool Given(const OptionTexts& texts, std::size_t i) { return texts.numberGiven[i]; }

std::string OptionName(std::size_t i) { return "--" + std::string(RangeOptions[i]->option); }

[[noreturn]] void Together(std::string_view first, std::string_view second, std::string_view instead) {
    throw Refusal{"--" + std::string(first) + " and " + std::string(second) + " cannot be given together; " +
                  std::string(instead)};
}

// "YYYY-MM-DD HH:MM" read strictly: the date of the calendar and a time of its day.
CivilTime LocalTimeOption(const std::string& text) {
    CivilTime time;
    char tail = 0;
    const bool read = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d%c", &time.year, &time.month, &time.day,
                                  &time.hour, &time.minute, &tail) == 5 &&
                      text.size() == 16 && text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':';
    const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = time.year % 4 == 0 && (time.year % 100 != 0 || time.year % 400 == 0);
    if (!read || time.month < 1 || time.month > 12 || time.day < 1 ||
        time.day > monthDays[time.month - 1] + (time.month == 2 && leap ? 1 : 0) || time.hour > 23 ||
        time.minute > 59 || time.hour < 0 || time.minute < 0)
        throw Refusal{"--local-time \"" + EscapedForMessage(text) +
                      "\" is refused; accepted: \"YYYY-MM-DD HH:MM\", a date of the calendar and a time of its day"};
    return time;
}

std::string DateText(const CivilTime& time) { return MinuteText(time).substr(0, 10); }

// The UT hour with its minutes and seconds, as the hour option takes it.
double HourOf(const CivilTime& time) { return time.hour + time.minute / 60.0 + time.second / 3600.0; }

}  // namespace

std::optional<PlaceAndTime> AppliedPlaceAndTime(OptionTexts& texts, std::int64_t nowSeconds) {
    const bool anyGiven = texts.city || texts.timeZone || texts.localTime || texts.now;
    if (texts.city && texts.timeZone) Together("city", "--time-zone", "a city gives its own zone");
    for (const std::size_t i : {WestLongitude, Latitude})
        if (texts.city && Given(texts, i)) Together("city", OptionName(i), "a city gives its own coordinates");
    if (texts.localTime && texts.now) Together("local-time", "--now", "give one time");
    for (const std::size_t i : {Year, Month, Day, Hour}) {
        if (texts.localTime && Given(texts, i)) Together("local-time", OptionName(i), "give the time once");
        if (texts.now && Given(texts, i)) Together("now", OptionName(i), "give the time once");
    }
    if (texts.timeZone && !(Given(texts, WestLongitude) && Given(texts, Latitude)))
        throw Refusal{"--time-zone needs --west-longitude and --latitude beside it (or give --city instead)"};
    if (texts.localTime && !texts.city && !texts.timeZone)
        throw Refusal{"--local-time needs --city or --time-zone: the zone whose clock it is"};
    const bool timeGiven = texts.localTime || texts.now;
    for (std::size_t i = 0; i < std::size(RangeOptions); ++i) {
        const bool suppliedByPlace = texts.city && (i == WestLongitude || i == Latitude);
        if (!Given(texts, i) && !suppliedByPlace && !(timeGiven && i <= Hour)) {
            const std::string instead = i <= Hour ? " (or --local-time, or --now)" : " (or --city)";
            throw Refusal{OptionName(i) + " is required" + instead + "; see --help"};
        }
    }
    if (!anyGiven) return std::nullopt;

    PlaceAndTime given;
    if (texts.city) {
        const CitySearch search = FindCity(BuiltInCities(), *texts.city);
        if (!search.city) {
            std::string close;
            for (const std::string& name : search.closeNames) close += (close.empty() ? "" : "; ") + name;
            throw Refusal{"--city \"" + EscapedForMessage(*texts.city) + "\" is not in the table of cities" +
                          (close.empty() ? "; give --latitude and --west-longitude instead"
                                         : "; close names: " + close)};
        }
        given.city = search.city;
        given.timeZone = search.city->timeZone;
        given.latitude = search.city->latitude;
        given.westLongitude = search.city->eastLongitude == 0 ? 0.0 : -search.city->eastLongitude;
        // East of Greenwich is written as 360 less the east longitude, which both skies read
        // as the same meridian.
        const double west = search.city->eastLongitude > 0 ? 360.0 - search.city->eastLongitude
                                                           : -search.city->eastLongitude;
        texts.numbers[WestLongitude] = ShortestText(west);
        texts.numbers[Latitude] = ShortestText(search.city->latitude);
    } else {
        given.timeZone = texts.timeZone;
        // The coordinates as given; their checks come after, with the others.
        given.latitude = NumberTextValue(texts.numbers[Latitude]);
        const double west = NumberTextValue(texts.numbers[WestLongitude]);
        given.westLongitude = west > 180 ? west - 360 : west;
    }
    try {
        if (texts.timeZone) {
            InstantInZone(*texts.timeZone, 0);  // a zone that exists (the table's do)
            // An old name is the same clock as its zone; the output names the zone as tzdata's
            // main table does.
            given.timeZone = CanonicalZoneName(*texts.timeZone);
            if (*given.timeZone != *texts.timeZone)
                ToolMessage("note: --time-zone " + EscapedForMessage(*texts.timeZone) + " is tzdata's older name for " +
                            *given.timeZone + "; " + *given.timeZone + " is used");
        }
        if (texts.localTime) {
            given.instant = InstantOfLocalTime(*given.timeZone, LocalTimeOption(*texts.localTime));
            if (given.instant->repeated)
                ToolMessage("note: " + MinuteText(given.instant->local) + " came twice in " + *given.timeZone +
                            " (the clocks went back); the first, " + OffsetText(given.instant->offsetSeconds) +
                            ", is taken");
        } else if (texts.now) {
            given.instant = given.timeZone ? InstantInZone(*given.timeZone, nowSeconds) : InstantInZone("UTC", nowSeconds);
        }
    } catch (const LocalTimeError& error) {
        const std::string option = texts.timeZone ? "--time-zone \"" + EscapedForMessage(*texts.timeZone) + "\": "
                                   : texts.localTime ? "--local-time: "
                                                     : "--now: ";
        throw Refusal{option + error.what()};
    }
    given.localTimeKnown = given.instant && given.timeZone;
    if (given.instant) {
        const CivilTime& ut = given.instant->universal;
        texts.numbers[Year] = std::to_string(ut.year);
        texts.numbers[Month] = std::to_string(ut.month);
        texts.numbers[Day] = std::to_string(ut.day);
        texts.numbers[Hour] = ShortestText(HourOf(ut));
    }
    return given;
}

void ApplyDefaultHorizon(OptionTexts& texts) {
    if (texts.horizonGiven) return;
    if (texts.sky != "real") throw Refusal{"--horizon is required (it may be left out with --sky real); see --help"};
    // A latitude that is no number is refused by its own check, after this.
    texts.horizon = NumberTextValue(texts.numbers[Latitude]) < 0 ? "N" : "S";
}

std::string PlaceJsonMembers(const PlaceAndTime& given, bool withoutUniversalTime) {
    std::string members = "\"place\":{\"city\":" + (given.city ? JsonString(given.city->name) : std::string("null")) +
                          ",\"country\":" + (given.city ? JsonString(given.city->country) : std::string("null")) +
                          ",\"latitude\":" + ShortestText(given.latitude) +
                          ",\"westLongitude\":" + ShortestText(given.westLongitude) + ",\"timeZone\":" +
                          (given.timeZone ? JsonString(*given.timeZone) : std::string("null")) + "},";
    if (given.instant) {
        members += "\"universalDate\":" + JsonString(DateText(given.instant->universal)) + ",";
        if (!withoutUniversalTime) members += "\"universalTime\":" + ShortestText(HourOf(given.instant->universal)) + ",";
    }
    if (given.localTimeKnown) {
        const CivilTime& local = given.instant->local;
        char seconds[4];
        std::snprintf(seconds, sizeof seconds, ":%02d", local.second);
        members += "\"localTime\":" + JsonString(MinuteText(local) + seconds) +
                   ",\"utcOffset\":" + JsonString(OffsetText(given.instant->offsetSeconds)) + ",";
    }
    return members;
}

std::string LocalTimeLine(const PlaceAndTime& given) {
    if (!given.localTimeKnown) return {};
    const CivilTime& local = given.instant->local;
    // The chart's font has digits, capitals, '-' and '.' only: the clock is written 21.30, and
    // the offset in hours as the chart writes every signed number, a blank for the plus.
    std::string clock = MinuteText(local).substr(11);
    clock[2] = '.';
    return NumberText(static_cast<float>(local.year)) + NumberText(static_cast<float>(local.month)) +
           NumberText(static_cast<float>(local.day)) + "   " + clock + " UTC" +
           NumberText(static_cast<float>(given.instant->offsetSeconds) / 3600.0f);
}

std::string WithPlaceJson(const PlaceAndTime& given, const std::string& object) {
    if (object.empty() || object.front() != '{') return object;
    // The program's own sky already tells its UT hour.
    const bool hasUniversalTime = object.compare(0, 13, "{\"dayNumber\":") == 0;
    return "{" + PlaceJsonMembers(given, hasUniversalTime) + object.substr(1);
}

}  // namespace zenovar
