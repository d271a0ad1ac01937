#!/usr/bin/env python3
"""Prints the expected instants of tests/places/local_time_test.cpp, worked out by Python's
zoneinfo from the machine's tzdata: for each zone and local time, the UT of its first instant
(fold 0), the offset in seconds and the abbreviation, or that the local time is skipped
(going to UT and back does not give it again) or repeated (fold 1 gives another offset)."""
from datetime import datetime, timezone
from zoneinfo import ZoneInfo

CASES = [
    ("America/Denver", "2027-07-04 21:30"), ("America/Denver", "2027-01-15 21:30"),
    ("Australia/Sydney", "2027-01-15 21:30"), ("Australia/Sydney", "2027-07-15 21:30"),
    ("America/Denver", "2027-11-07 01:30"), ("Australia/Sydney", "2027-04-04 02:30"),
    ("America/Denver", "2027-03-14 02:30"), ("Australia/Sydney", "2027-10-03 02:30"),
    ("America/Denver", "1880-01-01 12:00"), ("Asia/Kolkata", "1850-06-01 00:00"),
    ("Europe/London", "1980-06-21 00:30"), ("America/Sao_Paulo", "1985-11-02 23:59"),
]

for zone, text in CASES:
    local = datetime.strptime(text, "%Y-%m-%d %H:%M").replace(tzinfo=ZoneInfo(zone))
    first = local.replace(fold=0)
    universal = first.astimezone(timezone.utc)
    back = universal.astimezone(ZoneInfo(zone)).replace(tzinfo=None)
    if back != first.replace(tzinfo=None):
        print(f'{zone} {text}: skipped')
        continue
    repeated = local.replace(fold=1).utcoffset() != first.utcoffset()
    print(f'{zone} {text}: UT {universal:%Y-%m-%d %H:%M:%S} offset {int(first.utcoffset().total_seconds())}'
          f' {first.tzname()}{" repeated" if repeated else ""}')
