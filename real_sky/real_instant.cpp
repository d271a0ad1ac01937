#include "real_sky/real_instant.hpp"

#include <erfa.h>
#include <erfam.h>

#include "real_sky/delta_t.hpp"

namespace zenovar {

std::optional<RealInstant> RealInstantAt(int year, int month, int day, double hour, double deltaTSeconds) {
    if (year < FirstRealYear || year > LastRealYear) return std::nullopt;
    if (!(hour >= 0.0 && hour <= 24.0)) return std::nullopt;
    double modifiedBase = 0.0, modifiedDay = 0.0;
    // eraCal2jd refuses a month or day the Gregorian calendar does not have (February 29 of
    // 1900, April 31).
    if (eraCal2jd(year, month, day, &modifiedBase, &modifiedDay) != 0) return std::nullopt;
    RealInstant instant;
    instant.julianDayUt = modifiedBase + modifiedDay;
    instant.dayFractionUt = hour / 24.0;
    instant.deltaTSeconds = deltaTSeconds;
    return instant;
}

std::optional<RealInstant> RealInstantAt(int year, int month, int day, double hour) {
    auto instant = RealInstantAt(year, month, day, hour, 0.0);
    if (instant) instant->deltaTSeconds = DeltaTSeconds(instant->julianDayUt, instant->dayFractionUt);
    return instant;
}

void TerrestrialTime(const RealInstant& instant, double& julianDay, double& dayFraction) {
    julianDay = instant.julianDayUt;
    dayFraction = instant.dayFractionUt + instant.deltaTSeconds / ERFA_DAYSEC;
}

}  // namespace zenovar
