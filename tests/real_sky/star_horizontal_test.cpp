// The catalogue's short way to a star's azimuth and altitude against the full apparent place
// of ERFA's astrometry functions (PlaceRealStar, itself checked against PyEphem), over the whole
// sphere of stars, at places from pole to pole and instants across the range.
#include <gtest/gtest.h>

#include <cmath>

#include "real_sky/apparent_place.hpp"
#include "real_sky/real_instant.hpp"

namespace zenovar {
namespace {

TEST(RealStarHorizontal, TheFullApparentPlace) {
    struct Case { int year, month, day; double hour, west, latitude; };
    const Case cases[] = {{1800, 1, 1, 0.0, 0.0, 51.5}, {1913, 6, 21, 13.2, -151.2, -33.9}, {2026, 12, 24, 3.0, 96.8, 32.8},
                          {2200, 12, 31, 24.0, 62.3, 89.9}, {2101, 3, 3, 17.7, -180.0, -89.9}, {1955, 9, 9, 9.9, 360.0, 0.0}};
    for (const Case& c : cases) {
        const auto instant = RealInstantAt(c.year, c.month, c.day, c.hour);
        ASSERT_TRUE(instant);
        const ObserverFrame frame = PrepareObserverFrame(*instant, RealPlace{c.west, c.latitude});
        for (double dec = -89.5; dec <= 89.5; dec += 7.3) {
            for (double ra = 0.0; ra < 24.0; ra += 0.77) {
                const RealPosition full = PlaceRealStar(frame, ra, dec);
                double azimuth = 0.0, altitude = 0.0;
                RealStarHorizontal(frame, ra, dec, azimuth, altitude);
                // 1e-7 degrees is 0.4 milliarcseconds.
                EXPECT_NEAR(altitude, full.altitude, 1e-7) << c.year << " " << ra << " " << dec;
                EXPECT_NEAR(std::remainder(azimuth - full.azimuth, 360.0) * std::cos(full.airlessAltitude * 3.14159265358979 / 180.0),
                            0.0, 1e-7)
                    << c.year << " " << ra << " " << dec;
            }
        }
    }
}

}  // namespace
}  // namespace zenovar
