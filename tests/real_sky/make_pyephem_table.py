#!/usr/bin/python3
"""Writes pyephem_positions.csv: where PyEphem (Debian's python3-ephem, an ephemeris independent
of ERFA, built on XEphem's libastro) sees each body and a few J2000 stars at instants across
1800 to 2200 and at places on every continent, both hemispheres and near both poles.

Each row is what the real sky computes: apparent topocentric right ascension (hours) and
declination (degrees) of the equinox of date, azimuth from north through east, airless
altitude (pressure 0) and the altitude refracted by air of 1010 hPa and 10 C; a star's row also
gives its J2000 place (hours, degrees). PyEphem's ra/dec
are computed with the observer's epoch set to its date (apparent of date, not J2000) and with
pressure 0, so refraction cannot enter them.

PyEphem takes its own TT - UT (its delta_t, a fit of its own): each row states it, and the tests
hand the same value to the real sky, so both are asked for the same TT and the same UT.

Run it again to refresh the table:  tests/real_sky/make_pyephem_table.py
"""
import csv
import math
import os

import ephem

# (name, west longitude, latitude) in degrees.
PLACES = [
    ("Greenwich", 0.0, 51.4769),
    ("New York", 73.9857, 40.7484),
    ("Quito", 78.4678, -0.1807),
    ("Santiago", 70.6693, -33.4489),
    ("Cape Town", -18.4241, -33.9249),
    ("Tokyo", -139.6917, 35.6895),
    ("Sydney", -151.2093, -33.8688),
    ("Alert", 62.3481, 82.5018),
    ("South Pole", 45.0, -89.5),
    ("Fiji", -180.0, -17.7134),
    ("Full circle", 360.0, 12.5),
    ("North Pole", 10.0, 89.9),
    ("Nairobi", -36.8219, -1.2921),
]

# (year, month, day, UT hour): the range's first and last instants and dates between.
INSTANTS = [
    (1800, 1, 1, 0.0),
    (1812, 9, 7, 14.25),
    (1843, 3, 28, 21.5),
    (1860, 7, 18, 6.0),
    (1882, 12, 6, 16.75),
    (1900, 2, 28, 23.0),
    (1910, 5, 19, 3.4),
    (1930, 2, 18, 9.9),
    (1945, 7, 16, 11.5),
    (1969, 7, 20, 20.3),
    (1986, 4, 11, 4.0),
    (1999, 8, 11, 11.05),
    (2000, 1, 1, 12.0),
    (2017, 8, 21, 18.4),
    (2024, 4, 8, 18.3),
    (2051, 6, 30, 1.0),
    (2088, 10, 3, 8.6),
    (2117, 12, 11, 2.2),
    (2150, 1, 1, 0.0),
    (2175, 6, 21, 12.0),
    (2199, 3, 20, 15.5),
    (2200, 12, 31, 24.0),
]

BODIES = [ephem.Mercury, ephem.Venus, ephem.Mars, ephem.Jupiter, ephem.Saturn, ephem.Uranus,
          ephem.Neptune, ephem.Pluto, ephem.Sun, ephem.Moon]

# Stars on the J2000 equator and equinox, no proper motion (right ascension hours, declination
# degrees): near the equator, the north celestial pole and far south.
STARS = [("star-equator", 5.9195, 7.4071), ("star-north", 2.5303, 89.2641),
         ("star-south", 6.3992, -52.6957), ("star-zero", 0.0, 0.0)]


def observer(place, when, pressure):
    site = ephem.Observer()
    site.lon = str(-place[1])
    site.lat = str(place[2])
    site.elevation = 0.0
    site.date = when
    site.epoch = when
    site.pressure = pressure
    site.temp = 10.0
    return site


def row(case, instant, place, delta_t, name, body, when, j2000=("", "")):
    airless = observer(place, when, 0.0)
    body.compute(airless)
    ra = body.ra * 12.0 / math.pi
    dec = math.degrees(body.dec)
    az = math.degrees(body.az)
    alt = math.degrees(body.alt)
    body.compute(observer(place, when, 1010.0))
    refracted = math.degrees(body.alt)
    year, month, day, hour = instant
    return [case, year, month, day, repr(hour), repr(place[1]), repr(place[2]), "%.6f" % delta_t, name,
            "%.9f" % ra, "%.8f" % dec, "%.8f" % az, "%.8f" % alt, "%.8f" % refracted, j2000[0], j2000[1]]


def main():
    rows = []
    case = 0
    for index, instant in enumerate(INSTANTS):
        year, month, day, hour = instant
        when = ephem.Date("%d/%d/%d" % (year, month, day)) + hour / 24.0
        delta_t = ephem.delta_t(when)
        # Each instant at three places, taken in turn, so every place meets several eras.
        for place in (PLACES[index % len(PLACES)], PLACES[(index + 5) % len(PLACES)],
                      PLACES[(index + 9) % len(PLACES)]):
            case += 1
            for make in BODIES:
                body = make()
                rows.append(row(case, instant, place, delta_t, body.name, body, when))
            for name, ra, dec in STARS:
                star = ephem.FixedBody()
                star._ra = ra * math.pi / 12.0
                star._dec = math.radians(dec)
                star._epoch = ephem.J2000
                rows.append(row(case, instant, place, delta_t, name, star, when, (repr(ra), repr(dec))))
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pyephem_positions.csv")
    with open(path, "w", newline="") as out:
        out.write("# Made by make_pyephem_table.py with PyEphem %s; do not edit.\n" % ephem.__version__)
        writer = csv.writer(out, lineterminator="\n")
        writer.writerow(["case", "year", "month", "day", "hour", "westLongitude", "latitude", "deltaT", "body",
                         "rightAscension", "declination", "azimuth", "airlessAltitude", "altitude", "j2000RightAscension", "j2000Declination"])
        writer.writerows(rows)


if __name__ == "__main__":
    main()
