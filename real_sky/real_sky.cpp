#include "real_sky/real_sky.hpp"

#include <cmath>

#include <erfa.h>
#include <erfam.h>

#include "real_sky/apparent_place.hpp"

namespace zenovar {

const char* const RealBodyNames[RealBodyCount] = {"Mercury", "Venus",  "Earth", "Mars", "Jupiter", "Saturn",
                                                  "Uranus",  "Neptune", "Pluto", "Sun",  "Moon"};

namespace {

constexpr int SunEntry = 9;
constexpr int MoonEntry = 10;

// The fraction of the Moon's disc lit: (1 + cos i) / 2, i the angle at the Moon between the Sun
// and the observer, from the apparent places and distances (Meeus, Astronomical Algorithms,
// ch. 48).
double IlluminatedFraction(const RealPosition& sun, const RealPosition& moon) {
    double toSun[3], toMoon[3];
    eraS2p(sun.rightAscension * 15.0 * ERFA_DD2R, sun.declination * ERFA_DD2R, sun.distance, toSun);
    eraS2p(moon.rightAscension * 15.0 * ERFA_DD2R, moon.declination * ERFA_DD2R, moon.distance, toMoon);
    double moonToSun[3], moonToObserver[3];
    eraPmp(toSun, toMoon, moonToSun);
    eraSxp(-1.0, toMoon, moonToObserver);
    const double phaseAngle = eraSepp(moonToSun, moonToObserver);
    return (1.0 + std::cos(phaseAngle)) / 2.0;
}

}  // namespace

RealSky ComputeRealSky(const RealInstant& instant, const RealPlace& place, ObserverFrame* frameOut) {
    const ObserverFrame frame = PrepareObserverFrame(instant, place);
    RealSky sky;
    sky.instant = instant;
    sky.place = place;
    sky.localSiderealTime = frame.localSiderealTime;
    for (int entry = 0; entry < RealBodyCount; ++entry) {
        sky.bodies[entry].name = RealBodyNames[entry];
        if (entry != RealEarthEntry) sky.bodies[entry].position = PlaceRealBody(frame, entry);
    }
    sky.moonIlluminated = IlluminatedFraction(sky.bodies[SunEntry].position, sky.bodies[MoonEntry].position);
    if (frameOut) *frameOut = frame;
    return sky;
}

}  // namespace zenovar
