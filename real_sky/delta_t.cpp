#include "real_sky/delta_t.hpp"

#include <cmath>

#include "astronomy/calendar.hpp"

#include <erfa.h>
#include <erfam.h>

namespace zenovar {

// The polynomial expressions of F. Espenak and J. Meeus, "Five Millennium Canon of Solar
// Eclipses: -1999 to +3000", NASA/TP-2006-214141 (2006), section 2.6, for 1800 to 2200; beyond
// 2150 their long-term parabola -20 + 32 u^2, u = (y - 1820) / 100. y is the decimal year; the
// authors evaluate it at mid-month, y = year + (month - 0.5) / 12: a continuous y keeps TT - UT
// from stepping at each month's start.
double DeltaTPolynomialSeconds(double y) {
    if (y < 1860.0) {
        const double t = y - 1800.0;
        return 13.72 - 0.332447 * t + 0.0068612 * t * t + 0.0041116 * t * t * t -
               0.00037436 * t * t * t * t + 0.0000121272 * t * t * t * t * t -
               0.0000001699 * t * t * t * t * t * t + 0.000000000875 * t * t * t * t * t * t * t;
    }
    if (y < 1900.0) {
        const double t = y - 1860.0;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t -
               0.0004473624 * t * t * t * t + t * t * t * t * t / 233174.0;
    }
    if (y < 1920.0) {
        const double t = y - 1900.0;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t -
               0.000197 * t * t * t * t;
    }
    if (y < 1941.0) {
        const double t = y - 1920.0;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (y < 1961.0) {
        const double t = y - 1950.0;
        return 29.07 + 0.407 * t - t * t / 233.0 + t * t * t / 2547.0;
    }
    if (y < 1986.0) {
        const double t = y - 1975.0;
        return 45.45 + 1.067 * t - t * t / 260.0 - t * t * t / 718.0;
    }
    if (y < 2005.0) {
        const double t = y - 2000.0;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
               0.000651814 * t * t * t * t + 0.00002373599 * t * t * t * t * t;
    }
    if (y < 2050.0) {
        const double t = y - 2000.0;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (y - 1820.0) / 100.0;
    if (y < 2150.0) return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - y);
    return -20.0 + 32.0 * u * u;
}

// From 1972, when UTC took whole leap seconds, TT - UTC is 32.184 s (TT - TAI, by definition)
// plus TAI - UTC, the leap seconds of ERFA's table; UT1 and UTC differ by less than 0.9 s, a
// few tenths of an arc second in the Moon's place. That holds for as long as the library
// vouches for its table (eraDat calls later years doubtful: no leap second announced there is
// known to it); from then on, and before 1972, the polynomials.
double DeltaTSeconds(double julianDayUt, double dayFractionUt) {
    // Days from 1975 January 1 0 h (JD 2442413.5), the calendar's day 0.
    const double days = (julianDayUt - 2442413.5) + dayFractionUt;
    const double whole = std::floor(days);
    const CalendarDate date = DateOfIndex(static_cast<long>(whole));
    if (date.year >= 1972) {
        double taiMinusUtc = 0.0;
        if (eraDat(date.year, date.month, date.day, days - whole, &taiMinusUtc) == 0) return 32.184 + taiMinusUtc;
    }
    const double yearStart = static_cast<double>(DayIndex(CalendarDate{date.year, 1, 1}));
    const double decimalYear = date.year + (days - yearStart) / YearLength(date.year);
    return DeltaTPolynomialSeconds(decimalYear);
}

}  // namespace zenovar
