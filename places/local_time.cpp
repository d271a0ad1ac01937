#include "places/local_time.hpp"

#include <cctz/civil_time.h>
#include <cctz/time_zone.h>

#include <chrono>
#include <cstdio>

namespace zenovar {

namespace {

cctz::time_zone LoadZone(const std::string& zone) {
    cctz::time_zone loaded;
    // cctz answers an unknown name with UTC; only "UTC" itself may be that.
    if (zone.empty() || !cctz::load_time_zone(zone, &loaded))
        throw LocalTimeError("no time zone \"" + zone + "\" in the time-zone database");
    return loaded;
}

CivilTime Civil(const cctz::civil_second& time) {
    return CivilTime{static_cast<int>(time.year()), time.month(), time.day(),
                     time.hour(), time.minute(), time.second()};
}

ZonedInstant Instant(const cctz::time_zone& zone, const cctz::time_point<cctz::seconds>& point) {
    const cctz::time_zone::absolute_lookup seen = zone.lookup(point);
    ZonedInstant instant;
    instant.unixSeconds = point.time_since_epoch().count();
    instant.universal = Civil(cctz::convert(point, cctz::utc_time_zone()));
    instant.local = Civil(seen.cs);
    instant.offsetSeconds = seen.offset;
    instant.zoneAbbreviation = seen.abbr;
    return instant;
}

std::string ClockText(const CivilTime& time) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", time.hour, time.minute);
    return text;
}

}  // namespace

ZonedInstant InstantOfLocalTime(const std::string& zone, const CivilTime& local) {
    const cctz::time_zone loaded = LoadZone(zone);
    const cctz::civil_second civil(local.year, local.month, local.day, local.hour, local.minute, local.second);
    const cctz::time_zone::civil_lookup found = loaded.lookup(civil);
    if (found.kind == cctz::time_zone::civil_lookup::SKIPPED) {
        const ZonedInstant before = Instant(loaded, found.trans - cctz::seconds(1));
        const ZonedInstant after = Instant(loaded, found.trans);
        CivilTime gapStart = before.local;
        gapStart.second += 1;  // the clocks' last second before the change, and one more
        const CivilTime start = Civil(cctz::civil_second(gapStart.year, gapStart.month, gapStart.day,
                                                         gapStart.hour, gapStart.minute, gapStart.second));
        throw LocalTimeError(MinuteText(local) + " is no time in " + zone + ": its clocks went from " +
                             ClockText(start) + " " + OffsetText(before.offsetSeconds) + " straight to " +
                             ClockText(after.local) + " " + OffsetText(after.offsetSeconds) + " that day");
    }
    ZonedInstant instant = Instant(loaded, found.pre);
    instant.repeated = found.kind == cctz::time_zone::civil_lookup::REPEATED;
    return instant;
}

ZonedInstant InstantInZone(const std::string& zone, std::int64_t unixSeconds) {
    return Instant(LoadZone(zone), cctz::time_point<cctz::seconds>(cctz::seconds(unixSeconds)));
}

}  // namespace zenovar
