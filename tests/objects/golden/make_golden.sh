#!/usr/bin/env bash
# Redraws the golden chart with the shipped catalogue. Run only after a deliberate change to
# the catalogue or to what a chart shows, and look at the new picture (--png beside --pbm)
# before committing it. Usage: make_golden.sh path/to/zenovar-chart
set -euo pipefail
tool=$(realpath "$1")
here=$(realpath "$(dirname "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/../../../data/ZENOVAR.DAT" "$work/"
cd "$work"
# The same arguments are in tests/app/chart_tool_object_lists_test.cpp.
"$tool" --year 1985 --month 3 --day 1 --hour 22 --west-longitude 80 --latitude 40 --horizon S --option 2 \
  --pbm "$here/catalogue_1985_03_01_s.pbm" >/dev/null
