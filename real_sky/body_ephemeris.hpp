#pragma once
// Where each body of the real sky is in the solar system at an instant of TT.
namespace zenovar {

// The barycentric position (au, ICRS axes) of body entry (0 Mercury ... 8 Pluto, 9 the Sun,
// 10 the Moon; 2, the Earth, its centre) at TT; reads its arguments, writes position.
void BodyBarycentric(int entry, double julianDay, double dayFraction, double position[3]);

}  // namespace zenovar
