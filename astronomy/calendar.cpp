#include "astronomy/calendar.hpp"

namespace zenovar {
namespace {

// The calendar repeats every 400 years, 146097 days. Counted in years that begin on March 1,
// the leap day falls at the end of its year, and the months from March on have the lengths
// 31 30 31 30 31 31 30 31 30 31 31 (28 or 29), whose starts within the year are
// (153 * m + 2) / 5 days for m = 0 (March) to 11 (February).
constexpr long DaysPerEra = 146097;
constexpr long YearsPerEra = 400;

// Days from 0000 March 1 (proleptic) to the date.
constexpr long DaysFromMarchZero(const CalendarDate& date) {
    const long year = date.month <= 2 ? date.year - 1L : date.year;
    const long era = (year >= 0 ? year : year - (YearsPerEra - 1)) / YearsPerEra;
    const long yearOfEra = year - era * YearsPerEra;                        // 0 to 399
    const long monthFromMarch = (date.month + 9) % 12;                      // March 0 ... February 11
    const long dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;  // 0 to 365
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * DaysPerEra + dayOfEra;
}

CalendarDate DateFromMarchZero(long days) {
    const long era = (days >= 0 ? days : days - (DaysPerEra - 1)) / DaysPerEra;
    const long dayOfEra = days - era * DaysPerEra;  // 0 to 146096
    // The leap days before dayOfEra taken out, the year of the era follows by division.
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long monthFromMarch = (5 * dayOfYear + 2) / 153;
    const long day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const long month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const long year = yearOfEra + era * YearsPerEra + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

constexpr long MethodFirstDay = DaysFromMarchZero({MethodFirstYear, 1, 1});

}  // namespace

long DayIndex(const CalendarDate& date) { return DaysFromMarchZero(date) - MethodFirstDay; }

CalendarDate DateOfIndex(long index) { return DateFromMarchZero(index + MethodFirstDay); }

}  // namespace zenovar
