#include "real_sky/real_instant.hpp"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "astronomy/calendar.hpp"
#include "real_sky/delta_t.hpp"

namespace zenovar {

namespace {

// 1975 January 1 0 h, the calendar's day 0, as a Julian date.
constexpr double CalendarStartJulianDay = 2442413.5;

}  // namespace

std::optional<RealInstant> RealInstantAt(int year, int month, int day, double hour, double deltaTSeconds) {
    if (year < FirstRealYear || year > LastRealYear) return std::nullopt;
    if (!(hour >= 0.0 && hour <= 24.0)) return std::nullopt;
    // A month or day the Gregorian calendar does not have (February 29 of 1900, April 31) is none.
    const CalendarDate date{year, month, day};
    if (!IsCalendarDate(date)) return std::nullopt;
    RealInstant instant;
    instant.julianDayUt = CalendarStartJulianDay + static_cast<double>(DayIndex(date));
    instant.dayFractionUt = hour / 24.0;
    instant.deltaTSeconds = deltaTSeconds;
    return instant;
}

std::optional<RealInstant> RealInstantAt(int year, int month, int day, double hour) {
    auto instant = RealInstantAt(year, month, day, hour, 0.0);
    if (instant) instant->deltaTSeconds = DeltaTSeconds(instant->julianDayUt, instant->dayFractionUt);
    return instant;
}

std::optional<RealInstant> RealInstantAfter(const RealInstant& start, double days) {
    const auto first = RealInstantAt(FirstRealYear, 1, 1, 0.0, 0.0);
    const auto last = RealInstantAt(LastRealYear, 12, 31, 24.0, 0.0);
    RealInstant instant = start;
    const double whole = std::floor(start.dayFractionUt + days);
    instant.julianDayUt = start.julianDayUt + whole;
    instant.dayFractionUt = start.dayFractionUt + days - whole;
    // The range's end, 24 h of its last day, is a whole day after that day's start.
    const auto at = [](const RealInstant& i) { return i.julianDayUt + i.dayFractionUt; };
    // Written so that a step that is not a number is none as well, never a day index from NaN.
    if (!(at(instant) >= at(*first) && at(instant) <= at(*last))) return std::nullopt;
    instant.deltaTSeconds = DeltaTSeconds(instant.julianDayUt, instant.dayFractionUt);
    return instant;
}

void CalendarOf(const RealInstant& instant, int& year, int& month, int& day, double& hour) {
    const double days = (instant.julianDayUt - CalendarStartJulianDay) + instant.dayFractionUt;
    const double whole = std::floor(days);
    const CalendarDate date = DateOfIndex(static_cast<long>(whole));
    year = date.year;
    month = date.month;
    day = date.day;
    hour = (days - whole) * 24.0;
    if (year > LastRealYear) {
        year = LastRealYear;
        month = 12;
        day = 31;
        hour = 24.0;
    }
}

void TerrestrialTime(const RealInstant& instant, double& julianDay, double& dayFraction) {
    julianDay = instant.julianDayUt;
    dayFraction = instant.dayFractionUt + instant.deltaTSeconds / ERFA_DAYSEC;
}

}  // namespace zenovar
