#!/usr/bin/env bash
# The browser build's chart tool offers what it has: its --help lists the night's frames and
# the PBM picture but neither the GIF nor the play (nor their delay and red look) nor the PNG pictures, and
# naming one of those is a usage error that says so.
# Usage: wasm_options.sh path/to/zenovar-chart-wasm
set -uo pipefail
tool=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

help=$("$tool" --help) || fail "--help ended with status $?"
options=$(grep -o -E -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
for present in --frames --every --json --pbm --report; do
  grep -q -x -- "$present" <<<"$options" || fail "--help does not list $present"
done
for absent in --gif --play --delay --red --png --png-aspect; do
  grep -q -x -- "$absent" <<<"$options" && fail "--help lists $absent, which this build does not have"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chart="--year 1985 --month 3 --day 1 --hour 22 --west-longitude 80 --latitude 40 --horizon S --frames 2 --every 15"
night="the page plays the night itself" picture="--pbm writes the chart"
while IFS='|' read -r option instead <&3; do
  # shellcheck disable=SC2086
  (cd "$work" && "$tool" $chart $option >out.txt 2>err.txt)
  status=$?
  first=${option%% *}
  [ "$status" -eq 2 ] || fail "$option: status $status, expected 2"
  [ "$(cat "$work/err.txt")" = "zenovar-chart: $first is not part of this build; $instead" ] ||
    fail "$option: said \"$(cat "$work/err.txt")\""
  [ -s "$work/out.txt" ] && fail "$option: wrote on standard output"
  [ -e "$work/n.gif" ] && fail "$option: wrote n.gif"
  [ -e "$work/a.png" ] && fail "$option: wrote a.png"
done 3<<CASES
--gif n.gif|$night
--play|$night
--red|$night
--delay 100 --gif n.gif|$night
--png a.png|$picture
--png-aspect a.png|$picture
CASES

# A city needs no zone database; local time does, which this build has not: refused, saying so.
city="--year 1985 --month 3 --day 1 --hour 22 --horizon S"
# shellcheck disable=SC2086
if (cd "$work" && "$tool" $city --city Denver >out.txt 2>err.txt); then
  # The table's Denver: 39.74 north, 104.98 west.
  # shellcheck disable=SC2086
  (cd "$work" && "$tool" $city --west-longitude 104.98 --latitude 39.74 >explicit.txt) &&
    cmp -s "$work/out.txt" "$work/explicit.txt" || fail "--city Denver: not the chart of its coordinates"
else
  fail "--city Denver: status $?, said \"$(cat "$work/err.txt")\""
fi
(cd "$work" && "$tool" --city Denver --local-time "1985-07-04 21:30" --horizon S >out.txt 2>err.txt)
status=$?
[ "$status" -eq 2 ] || fail "--local-time: status $status, expected 2"
grep -q 'this build has no time-zone database' "$work/err.txt" || fail "--local-time: said \"$(cat "$work/err.txt")\""

[ "$failures" -eq 0 ] || exit 1
echo "wasm options: --help lists what this build has"
