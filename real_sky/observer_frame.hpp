#pragma once
// What every place in one real sky shares: the Earth's state, the observer's place and motion
// in the solar system, precession and nutation, the Earth's rotation; prepared once a chart.
#include <erfa.h>
#include <erfam.h>

#include "real_sky/real_records.hpp"

namespace zenovar {

struct ObserverFrame {
    double ttJulianDay = 0.0;
    double ttDayFraction = 0.0;
    double earthBarycentric[2][3] = {};  // position (au) and velocity (au/day), ICRS axes
    double earthHeliocentric[2][3] = {};
    eraASTROM astrometry = {};           // without refraction: the altitudes it gives are airless
    double equationOfOrigins = 0.0;      // radians, Earth rotation angle minus apparent sidereal time
    double localSiderealTime = 0.0;      // hours, apparent
    // From the geocentric direction of date (GCRS, after light bending and aberration) to the
    // observer's north, east and up: the precession-nutation, the Earth's rotation and the
    // place in one matrix, for the many objects of a chart.
    double horizonFromGcrs[3][3] = {};
};

// Reads instant and place; writes the frame.
ObserverFrame PrepareObserverFrame(const RealInstant& instant, const RealPlace& place);

}  // namespace zenovar
