#!/usr/bin/env python3
"""Writes tests/places/zone_main_cities.tsv, the independent list the city table is checked
against: each zone of tzdata's zone1970.tab whose last part names a city (America/Denver:
Denver) that the city table has in the zone's first country (zones of three parts, such as
America/Indiana/Petersburg, are left out: they name small towns that share their names with
larger ones), with the coordinates
zone1970.tab gives for it (degrees, north and east positive, from its ISO 6709 text).
Run: tests/places/zone_main_cities.py > tests/places/zone_main_cities.tsv"""
import re
from pathlib import Path

HERE = Path(__file__).resolve().parent
TABLE = HERE.parent.parent / "data" / "CITIES.TXT"


def degrees(sign, digits, whole):
    value = int(digits[:whole]) + int(digits[whole:whole + 2]) / 60 + int(digits[whole + 2:] or 0) / 3600
    return -value if sign == "-" else value


names = set()
for line in TABLE.read_text(encoding="utf-8").splitlines():
    fields = line.split("\t")
    if len(fields) == 5:
        names.add((fields[0], fields[1]))

print("# zone\tcountry\tcity\tlatitude\tlongitude (from zone1970.tab)")
for line in Path("/usr/share/zoneinfo/zone1970.tab").read_text(encoding="utf-8").splitlines():
    if line.startswith("#"):
        continue
    codes, coordinates, zone = line.split("\t")[:3]
    country = codes.split(",")[0]
    if zone.count("/") != 1:
        continue
    city = zone.rsplit("/", 1)[-1].replace("_", " ")
    if (city, country) not in names:
        continue
    match = re.fullmatch(r"([+-])(\d{4}|\d{6})([+-])(\d{5}|\d{7})", coordinates)
    latitude = degrees(match[1], match[2], 2)
    longitude = degrees(match[3], match[4], 3)
    print(f"{zone}\t{country}\t{city}\t{latitude:.4f}\t{longitude:.4f}")
