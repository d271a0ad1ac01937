#pragma once
// Pluto, which ERFA's planets do not include, from long-span approximate orbital elements.
namespace zenovar {

// Pluto's heliocentric position (au) on ICRS axes at TT (two-part Julian date); reads its
// arguments, writes position.
void PlutoHeliocentric(double julianDay, double dayFraction, double position[3]);

}  // namespace zenovar
