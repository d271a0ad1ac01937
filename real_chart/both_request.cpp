#include "real_chart/both_request.hpp"

#include <cmath>
#include <cstdlib>

#include "common/shortest_text.hpp"
#include "real_sky/real_instant.hpp"

namespace zenovar {
namespace {

double AsTyped(float value) { return std::strtod(ShortestText(value).c_str(), nullptr); }

// A whole float can be far beyond an int (1E30, or infinity): converting it would be undefined.
// Such a number is no year, month or day of the calendar, and 0 none either.
int CalendarField(double whole) { return whole >= -1e6 && whole <= 1e6 ? static_cast<int>(whole) : 0; }

}  // namespace

BothRequest BothRequestOf(const ObservingParameters& parameters) {
    const double year = AsTyped(parameters.year);
    const double month = AsTyped(parameters.month);
    const double day = AsTyped(parameters.day);
    if (year != std::floor(year) || month != std::floor(month) || day != std::floor(day))
        return {std::nullopt, "The real places need a whole year, month and day; this chart's date has a fraction."};
    const auto instant = RealInstantAt(CalendarField(year), CalendarField(month), CalendarField(day),
                                       AsTyped(parameters.hour));
    if (!instant)
        return {std::nullopt, "The real places need a day of the Gregorian calendar from 1800 to 2200; this "
                              "chart's date is none."};
    RealChartRequest request;
    request.choice = SkyChoice::Both;
    request.instant = *instant;
    request.place = RealPlace{AsTyped(parameters.westLongitude), AsTyped(parameters.latitude)};
    return {request, {}};
}

}  // namespace zenovar
