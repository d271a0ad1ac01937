#!/usr/bin/env bash
# The real sky drawn by the browser build's chart tool (emscripten, its ERFA compiled from
# Debian's source) against the native tool (Debian's ERFA): the same PBM for every chart, the
# JSON's numbers equal to at least 12 significant digits, its texts equal.
# Usage: wasm_real_sky.sh path/to/native/zenovar-chart path/to/zenovar-chart-wasm path/to/source-tree
# Not -e: every chart is compared and each difference reported.
set -uo pipefail
native=$(realpath "$1")
wasm=$(realpath "$2")
source_tree=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source_tree/data/ZENOVAR.DAT" "$work/"
cd "$work"
failures=0
compared=0

# name, then the chart's arguments: both hemispheres, near a pole, the range's edges, both skies.
charts=$(cat <<'CHARTS'
dallas_2024     --sky real --year 2024 --month 4 --day 8 --hour 18.3 --west-longitude 96.8 --latitude 32.8 --horizon S --option 2
sydney_1850     --sky real --year 1850 --month 7 --day 14 --hour 11.75 --west-longitude -151.2 --latitude -33.9 --horizon N --option 2
alert_2199      --sky real --year 2199 --month 12 --day 21 --hour 6 --west-longitude 62.3 --latitude 82.5 --horizon E --option 2
first_instant   --sky real --year 1800 --month 1 --day 1 --hour 0 --west-longitude 0 --latitude 51.5 --horizon W --option 2
last_instant    --sky real --year 2200 --month 12 --day 31 --hour 24 --west-longitude -180 --latitude -89.5 --horizon S --option 2
both_1985       --sky both --year 1985 --month 3 --day 1 --hour 22 --west-longitude 80 --latitude 40 --horizon S --option 2
CHARTS
)

while read -r name arguments; do
  compared=$((compared + 1))
  # shellcheck disable=SC2086
  if ! "$native" $arguments --json --pbm "native_$name.pbm" >"native_$name.json" 2>"native_$name.err" ||
     ! "$wasm" $arguments --json --pbm "wasm_$name.pbm" >"wasm_$name.json" 2>"wasm_$name.err"; then
    echo "FAIL $name: a tool failed: $(cat "native_$name.err" "wasm_$name.err")" >&2
    failures=$((failures + 1))
  elif ! cmp -s "native_$name.pbm" "wasm_$name.pbm"; then
    echo "FAIL $name: the pictures differ ($(cmp -l "native_$name.pbm" "wasm_$name.pbm" | wc -l) bytes)" >&2
    failures=$((failures + 1))
  elif ! python3 - "native_$name.json" "wasm_$name.json" <<'PYTHON'
import json, sys

def same(a, b, where):
    if isinstance(a, dict) and isinstance(b, dict) and a.keys() == b.keys():
        return all(same(a[k], b[k], where + "." + k) for k in a)
    if isinstance(a, list) and isinstance(b, list) and len(a) == len(b):
        return all(same(x, y, "%s[%d]" % (where, i)) for i, (x, y) in enumerate(zip(a, b)))
    if isinstance(a, (int, float)) and isinstance(b, (int, float)):
        if a == b or abs(a - b) <= 5e-13 * max(abs(a), abs(b)):
            return True
        print("%s: %r and %r" % (where, a, b), file=sys.stderr)
        return False
    if a != b:
        print("%s: %r and %r" % (where, a, b), file=sys.stderr)
    return a == b

with open(sys.argv[1]) as native, open(sys.argv[2]) as wasm:
    sys.exit(0 if same(json.load(native), json.load(wasm), "") else 1)
PYTHON
  then
    echo "FAIL $name: the JSON differs beyond 12 significant digits" >&2
    failures=$((failures + 1))
  fi
done <<<"$charts"

echo "$((compared - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
