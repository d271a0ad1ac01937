#!/usr/bin/env bash
# Redraws the golden charts with zenovar-chart. Run only after a deliberate change to what a
# chart shows, and look at every new picture (--png beside --pbm) before committing it.
# Usage: make_goldens.sh path/to/zenovar-chart
set -euo pipefail
tool=$(realpath "$1")
here=$(realpath "$(dirname "$0")")
# The goldens are the charts without stars: the tool runs where the catalogue it finds first
# holds the end record alone.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '999,0,0,0,0\r\n' > "$work/ZENOVAR.DAT"
cd "$work"
# name, then the tool's arguments; the same table is in chart_golden_test.cpp.
while read -r name arguments; do
  # shellcheck disable=SC2086
  "$tool" $arguments --pbm "$here/$name.pbm" >/dev/null
done <<'CHARTS'
1985_03_01_s --year 1985 --month 3 --day 1 --hour 22 --west-longitude 80 --latitude 40 --horizon S --option 2
east_of_greenwich_n --year 1990 --month 6 --day 15 --hour 19 --west-longitude -0.5 --latitude 51.5 --horizon N --option 1
many_decimals_e --year 1999 --month 12 --day 31 --hour 23.99999 --west-longitude 79.99999 --latitude 40.44444 --horizon E --option 2
southern_w --year 1975 --month 1 --day 1 --hour 3.5 --west-longitude 290 --latitude -33.5 --horizon W --option 1
CHARTS
