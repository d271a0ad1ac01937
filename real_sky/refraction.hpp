#pragma once
// The refraction of standard air.
namespace zenovar {

// The altitude (degrees) at which a body of airless altitude airlessAltitude is seen through
// air of 1010 hPa and 10 C; reads its argument only.
double RefractedAltitude(double airlessAltitude);

}  // namespace zenovar
