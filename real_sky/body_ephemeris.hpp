#pragma once
// Where each body of the real sky is in the solar system at an instant of TT.
namespace zenovar {

// The barycentric position (au, ICRS axes) of body entry (0 Mercury ... 8 Pluto, 9 the Sun,
// 10 the Moon; 2, the Earth, its centre) at TT; reads its arguments, writes position.
void BodyBarycentric(int entry, double julianDay, double dayFraction, double position[3]);

// The same `before` days ahead of an instant whose Earth (heliocentric and barycentric
// position and velocity, eraEpv00's) is known: the Earth and the Sun carried back along their
// velocities (over a light time the curvature of their paths is far below a milliarcsecond
// in any direction seen), the body's own ephemeris evaluated at the earlier time. Reads its
// arguments; writes position.
void BodyBarycentricBefore(int entry, double julianDay, double dayFraction, double before,
                           const double earthHeliocentric[2][3], const double earthBarycentric[2][3],
                           double position[3]);

}  // namespace zenovar
