#include "real_sky/body_ephemeris.hpp"

#include <erfa.h>
#include <erfam.h>

#include "real_sky/pluto_orbit.hpp"
#include "real_sky/real_records.hpp"

namespace zenovar {

namespace {

constexpr int PlutoEntry = 8;
constexpr int SunEntry = 9;
constexpr int MoonEntry = 10;

}  // namespace

void BodyBarycentric(int entry, double julianDay, double dayFraction, double position[3]) {
    double earthHeliocentric[2][3], earthBarycentric[2][3];
    eraEpv00(julianDay, dayFraction, earthHeliocentric, earthBarycentric);
    BodyBarycentricBefore(entry, julianDay, dayFraction, 0.0, earthHeliocentric, earthBarycentric, position);
}

void BodyBarycentricBefore(int entry, double julianDay, double dayFraction, double before,
                           const double earthHeliocentricNow[2][3], const double earthBarycentricNow[2][3],
                           double position[3]) {
    double earthHeliocentric[2][3], earthBarycentric[2][3];
    for (int axis = 0; axis < 3; ++axis) {
        earthHeliocentric[0][axis] = earthHeliocentricNow[0][axis] - before * earthHeliocentricNow[1][axis];
        earthBarycentric[0][axis] = earthBarycentricNow[0][axis] - before * earthBarycentricNow[1][axis];
    }
    dayFraction -= before;
    double sun[3];
    eraPmp(earthBarycentric[0], earthHeliocentric[0], sun);
    if (entry == SunEntry || entry == RealEarthEntry) {
        eraCp(entry == SunEntry ? sun : earthBarycentric[0], position);
        return;
    }
    if (entry == MoonEntry) {
        double moon[2][3];
        eraMoon98(julianDay, dayFraction, moon);
        eraPpp(earthBarycentric[0], moon[0], position);
        return;
    }
    double heliocentric[3];
    if (entry == PlutoEntry) {
        PlutoHeliocentric(julianDay, dayFraction, heliocentric);
    } else {
        // eraPlan94 numbers the planets from 1, Mercury; the entries from 0.
        double planet[2][3];
        eraPlan94(julianDay, dayFraction, entry + 1, planet);
        eraCp(planet[0], heliocentric);
    }
    eraPpp(sun, heliocentric, position);
}

}  // namespace zenovar
