#include "real_sky/refraction.hpp"

#include <algorithm>
#include <cmath>

#include <erfa.h>
#include <erfam.h>

namespace zenovar {

// G. G. Saemundsson's formula (Sky and Telescope 72, 1986, p. 70) as J. Meeus gives it
// (Astronomical Algorithms, 2nd ed., 1998, eq. 16.4): R = 1.02 / tan(h + 10.3 / (h + 5.11))
// arc minutes from the true altitude h in degrees, for exactly this air, 1010 hPa and 10 C, good
// to about 4" at all altitudes above the horizon; Meeus's 0.0019279' makes it vanish at the
// zenith. Under the horizon the formula turns back at h = -5.11 and no light reaches the
// observer through the ground anyway: from one degree below, the refraction falls in a straight
// line to none at two degrees below, so altitudes keep their order and the deep sky is as airless.
double RefractedAltitude(double airlessAltitude) {
    constexpr double FullBelow = -1.0, NoneBelow = -2.0;
    auto minutesAt = [](double h) { return 1.02 / std::tan((h + 10.3 / (h + 5.11)) * ERFA_DD2R) + 0.0019279; };
    if (airlessAltitude <= NoneBelow) return airlessAltitude;
    if (airlessAltitude < FullBelow) {
        const double share = (airlessAltitude - NoneBelow) / (FullBelow - NoneBelow);
        return airlessAltitude + share * minutesAt(FullBelow) / 60.0;
    }
    return std::min(airlessAltitude + minutesAt(airlessAltitude) / 60.0, 90.0);
}

}  // namespace zenovar
