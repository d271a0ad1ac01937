#!/usr/bin/env python3
"""Writes a user object list of N objects spread evenly over the sphere, nine in ten of class 5
(a dot) and the rest of classes 1 to 4, with a fixed seed: the same bytes on every run.

Usage: make_object_list.py RECORDS OUTPUT [SEED]
"""
import math
import random
import sys


def main():
    records, output = int(sys.argv[1]), sys.argv[2]
    generator = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1975)
    lines = []
    for _ in range(records):
        hours = 24.0 * generator.random()
        degrees = math.degrees(math.asin(2.0 * generator.random() - 1.0))
        mark = 5 if generator.random() < 0.9 else generator.randint(1, 4)
        lines.append("%.4f,0,%.4f,0,%d\r\n" % (hours, degrees, mark))
    lines.append("999,0,0,0,0\r\n")
    with open(output, "w", newline="") as out:
        out.writelines(lines)


if __name__ == "__main__":
    main()
