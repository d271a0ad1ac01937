// The real sky against PyEphem, an independent ephemeris, over the table make_pyephem_table.py
// wrote: every body and a few J2000 stars at instants from 1800 to 2200, at places on every
// continent and near both poles. Both are asked for the same UT and the same TT (the table's
// TT - UT, PyEphem's own, is handed to the real sky).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "real_sky/apparent_place.hpp"
#include "real_sky/real_instant.hpp"
#include "real_sky/real_sky.hpp"
#include "tests/support/pyephem_table.hpp"

namespace zenovar {
namespace {

constexpr double Pi = 3.14159265358979323846;

using TableRow = testing::PyEphemRow;

std::vector<TableRow> ReadTable() { return testing::ReadPyEphemTable(ZENOVAR_PYEPHEM_TABLE); }

double Wrapped(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    if (degrees > 180.0) degrees -= 360.0;
    if (degrees < -180.0) degrees += 360.0;
    return degrees;
}

double Cosine(double degrees) { return std::cos(degrees * Pi / 180.0); }

// The largest differences of one kind of body, in degrees of arc on the sky.
struct Largest {
    double rightAscension = 0.0, declination = 0.0, azimuth = 0.0, airless = 0.0, refracted = 0.0;
    int rows = 0;
};

TEST(RealSkyAgainstPyEphem, EveryBodyAndStarWithinTheTolerance) {
    const std::vector<TableRow> rows = ReadTable();
    ASSERT_GT(rows.size(), 500u) << "the table " << ZENOVAR_PYEPHEM_TABLE << " was not read";
    std::map<std::string, Largest> largest;
    std::map<int, std::pair<RealSky, ObserverFrame>> skies;
    for (const TableRow& row : rows) {
        auto found = skies.find(row.caseNumber);
        if (found == skies.end()) {
            const auto instant = RealInstantAt(row.year, row.month, row.day, row.hour, row.deltaT);
            ASSERT_TRUE(instant) << row.year << "-" << row.month << "-" << row.day;
            ObserverFrame frame;
            RealSky sky = ComputeRealSky(*instant, RealPlace{row.westLongitude, row.latitude}, &frame);
            found = skies.emplace(row.caseNumber, std::make_pair(sky, frame)).first;
        }
        const auto& [sky, frame] = found->second;
        RealPosition seen;
        if (row.star) {
            seen = PlaceRealStar(frame, row.j2000RightAscension, row.j2000Declination);
        } else {
            const auto body = std::find_if(sky.bodies.begin(), sky.bodies.end(),
                                           [&](const RealBody& b) { return b.name == row.body; });
            ASSERT_NE(body, sky.bodies.end()) << row.body;
            seen = body->position;
        }
        // Differences as arcs on the sky: a right ascension's by the cosine of the declination,
        // an azimuth's by the cosine of the altitude, so neither grows without meaning near a pole.
        const double ra = std::fabs(Wrapped((seen.rightAscension - row.rightAscension) * 15.0)) * Cosine(row.declination);
        const double dec = std::fabs(seen.declination - row.declination);
        const double az = std::fabs(Wrapped(seen.azimuth - row.azimuth)) * Cosine(row.airlessAltitude);
        const double airless = std::fabs(seen.airlessAltitude - row.airlessAltitude);
        const double refracted = row.altitude > 5.0 ? std::fabs(seen.altitude - row.altitude) : 0.0;
        const std::string kind = row.star ? "stars" : row.body;
        // Stars to a fraction of the chart's pixel (a tenth of a degree and more); Pluto's
        // elements are approximate.
        const double tolerance = row.star ? 0.01 : row.body == "Pluto" ? 0.15 : 0.05;
        const std::string where = "case " + std::to_string(row.caseNumber) + " " + row.body + " " +
                                  std::to_string(row.year) + "-" + std::to_string(row.month) + "-" +
                                  std::to_string(row.day) + " " + std::to_string(row.hour) + " h";
        EXPECT_LE(ra, tolerance) << where << " right ascension";
        EXPECT_LE(dec, tolerance) << where << " declination";
        EXPECT_LE(az, tolerance) << where << " azimuth";
        EXPECT_LE(airless, tolerance) << where << " airless altitude";
        EXPECT_LE(refracted, tolerance) << where << " refracted altitude";
        Largest& worst = largest[kind];
        worst.rightAscension = std::max(worst.rightAscension, ra);
        worst.declination = std::max(worst.declination, dec);
        worst.azimuth = std::max(worst.azimuth, az);
        worst.airless = std::max(worst.airless, airless);
        worst.refracted = std::max(worst.refracted, refracted);
        ++worst.rows;
    }
    for (const auto& [kind, worst] : largest) {
        std::printf("%-8s %3d rows, largest: RA %.5f Dec %.5f Az %.5f airless %.5f refracted %.5f\n", kind.c_str(),
                    worst.rows, worst.rightAscension, worst.declination, worst.azimuth, worst.airless,
                    worst.refracted);
    }
    EXPECT_EQ(largest.size(), 11u) << "every body but the Earth, and the stars";
}

}  // namespace
}  // namespace zenovar
