#include "real_sky/apparent_place.hpp"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "real_sky/body_ephemeris.hpp"
#include "real_sky/refraction.hpp"

namespace zenovar {

namespace {

// From an astrometric direction (ICRS, radians) to the observed place: eraAtciqz adds the
// Sun's light bending, aberration and precession-nutation (to CIRS), eraAtioq the Earth's
// rotation to azimuth and airless zenith distance. The equinox-based right ascension is the
// CIRS one less the equation of the origins.
RealPosition Observe(const ObserverFrame& frame, double ra, double dec) {
    double cirsRa = 0.0, cirsDec = 0.0;
    eraAtciqz(ra, dec, const_cast<eraASTROM*>(&frame.astrometry), &cirsRa, &cirsDec);
    double azimuth = 0.0, zenithDistance = 0.0, hourAngle = 0.0, observedDec = 0.0, observedRa = 0.0;
    eraAtioq(cirsRa, cirsDec, const_cast<eraASTROM*>(&frame.astrometry), &azimuth, &zenithDistance, &hourAngle,
             &observedDec, &observedRa);
    RealPosition position;
    position.rightAscension = eraAnp(cirsRa - frame.equationOfOrigins) * ERFA_DR2D / 15.0;
    position.declination = cirsDec * ERFA_DR2D;
    position.azimuth = eraAnp(azimuth) * ERFA_DR2D;
    position.airlessAltitude = 90.0 - zenithDistance * ERFA_DR2D;
    position.altitude = RefractedAltitude(position.airlessAltitude);
    position.hourAngle = eraAnpm(hourAngle) * ERFA_DR2D / 15.0;
    return position;
}

}  // namespace

RealPosition PlaceRealBody(const ObserverFrame& frame, int entry) {
    // The body where it was when the light now arriving left it: three rounds settle the light
    // time to well under a millisecond even for the Moon's motion.
    double lightDays = 0.0;
    double direction[3] = {0.0, 0.0, 0.0};
    for (int round = 0; round < 3; ++round) {
        double body[3];
        BodyBarycentricBefore(entry, frame.ttJulianDay, frame.ttDayFraction, lightDays, frame.earthHeliocentric,
                              frame.earthBarycentric, body);
        for (int axis = 0; axis < 3; ++axis) direction[axis] = body[axis] - frame.astrometry.eb[axis];
        lightDays = eraPm(direction) * ERFA_AULT / ERFA_DAYSEC;
    }
    double ra = 0.0, dec = 0.0;
    eraC2s(direction, &ra, &dec);
    RealPosition position = Observe(frame, ra, dec);
    position.distance = eraPm(direction);
    return position;
}

RealPosition PlaceRealStar(const ObserverFrame& frame, double rightAscension, double declination) {
    return Observe(frame, rightAscension * 15.0 * ERFA_DD2R, declination * ERFA_DD2R);
}

void RealStarHorizontal(const ObserverFrame& frame, double rightAscension, double declination, double& azimuth,
                        double& altitude) {
    eraASTROM& astrometry = const_cast<eraASTROM&>(frame.astrometry);
    double catalogue[3], bent[3], seen[3], local[3];
    eraS2c(rightAscension * 15.0 * ERFA_DD2R, declination * ERFA_DD2R, catalogue);
    eraLdsun(catalogue, astrometry.eh, astrometry.em, bent);
    eraAb(bent, astrometry.v, astrometry.em, astrometry.bm1, seen);
    eraRxp(const_cast<double(*)[3]>(frame.horizonFromGcrs), seen, local);
    azimuth = eraAnp(std::atan2(local[1], local[0])) * ERFA_DR2D;
    altitude = RefractedAltitude(std::atan2(local[2], std::hypot(local[0], local[1])) * ERFA_DR2D);
}

}  // namespace zenovar
