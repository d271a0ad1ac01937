#include "real_sky/pluto_orbit.hpp"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace zenovar {

namespace {

// E. M. Standish, "Keplerian Elements for Approximate Positions of the Major Planets" (JPL
// Solar System Dynamics), table 2a (for 3000 BC to AD 3000) with Pluto's term of table 2b:
// elements on the mean ecliptic and equinox of J2000, each a value at J2000 and its rate per
// Julian century of TDB.
constexpr double SemiMajorAxis[2] = {39.48686035, 0.00449751};            // au
constexpr double Eccentricity[2] = {0.24885238, 0.00006016};
constexpr double Inclination[2] = {17.14104260, 0.00000501};              // degrees
constexpr double MeanLongitude[2] = {238.96535011, 145.18042903};         // degrees
constexpr double PerihelionLongitude[2] = {224.09702598, -0.00968827};    // degrees
constexpr double NodeLongitude[2] = {110.30167986, -0.00809981};          // degrees
constexpr double MeanAnomalyB = -0.01262724;                              // degrees per century^2
// The obliquity of the J2000 ecliptic the elements are referred to (the same table's notes).
constexpr double ObliquityJ2000 = 23.43928;  // degrees

double At(const double element[2], double centuries) { return element[0] + element[1] * centuries; }

}  // namespace

void PlutoHeliocentric(double julianDay, double dayFraction, double position[3]) {
    const double t = ((julianDay - ERFA_DJ00) + dayFraction) / ERFA_DJC;
    const double a = At(SemiMajorAxis, t);
    const double e = At(Eccentricity, t);
    const double inclination = At(Inclination, t) * ERFA_DD2R;
    const double perihelion = At(PerihelionLongitude, t);
    const double node = At(NodeLongitude, t);
    const double meanAnomaly =
        eraAnpm((At(MeanLongitude, t) - perihelion + MeanAnomalyB * t * t) * ERFA_DD2R);
    const double argumentOfPerihelion = (perihelion - node) * ERFA_DD2R;

    // Kepler's equation by Newton's method from E = M + e sin M: at Pluto's eccentricity it
    // settles to the last bit within a handful of steps.
    double eccentric = meanAnomaly + e * std::sin(meanAnomaly);
    for (int step = 0; step < 20; ++step) {
        const double change = (eccentric - e * std::sin(eccentric) - meanAnomaly) / (1.0 - e * std::cos(eccentric));
        eccentric -= change;
        if (std::fabs(change) < 1e-15) break;
    }
    const double xOrbit = a * (std::cos(eccentric) - e);
    const double yOrbit = a * std::sqrt(1.0 - e * e) * std::sin(eccentric);

    const double cw = std::cos(argumentOfPerihelion), sw = std::sin(argumentOfPerihelion);
    const double cn = std::cos(node * ERFA_DD2R), sn = std::sin(node * ERFA_DD2R);
    const double ci = std::cos(inclination), si = std::sin(inclination);
    const double xEcliptic = (cw * cn - sw * sn * ci) * xOrbit + (-sw * cn - cw * sn * ci) * yOrbit;
    const double yEcliptic = (cw * sn + sw * cn * ci) * xOrbit + (-sw * sn + cw * cn * ci) * yOrbit;
    const double zEcliptic = (sw * si) * xOrbit + (cw * si) * yOrbit;

    const double ce = std::cos(ObliquityJ2000 * ERFA_DD2R), se = std::sin(ObliquityJ2000 * ERFA_DD2R);
    position[0] = xEcliptic;
    position[1] = ce * yEcliptic - se * zEcliptic;
    position[2] = se * yEcliptic + ce * zEcliptic;
}

}  // namespace zenovar
