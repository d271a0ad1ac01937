#pragma once
// The Gregorian calendar, exact and in whole days, for every year from 1 on: what a date is,
// how long its month and year are, and how dates count on from one another. The 1980s method
// covers only the years its tables hold (below); the calendar itself knows no such bound, so a
// sky computed in other ways (another range of years) counts its days with the same functions.
namespace zenovar {

// The years the method's tables cover: the sidereal table has a row for each, and its epoch,
// 1975 January 0.0, lies at the start of the first. The dialogue accepts the years between.
inline constexpr int MethodFirstYear = 1975;
inline constexpr int MethodLastYear = 2000;

struct CalendarDate {
    int year = 1;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length
};

// Every fourth year, but of the century years only every fourth (1900 is common, 2000 leap).
constexpr bool IsGregorianLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Days in the month (1 to 12) of the year.
constexpr int MonthLength(int year, int month) {
    constexpr int Lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsGregorianLeapYear(year) ? 29 : Lengths[month - 1];
}

constexpr int YearLength(int year) { return IsGregorianLeapYear(year) ? 366 : 365; }

// Whether the date names a day: a month from 1 to 12, a day within that month.
constexpr bool IsCalendarDate(const CalendarDate& date) {
    return date.year >= 1 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= MonthLength(date.year, date.month);
}

// Days from 1975 January 1 to the date (negative before it). Reads every field of `date`.
long DayIndex(const CalendarDate& date);

// The date `index` days after 1975 January 1 (before it for a negative index): the inverse of
// DayIndex.
CalendarDate DateOfIndex(long index);

}  // namespace zenovar
