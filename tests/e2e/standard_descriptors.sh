#!/usr/bin/env bash
# Starts the programs with their standard descriptors closed or their output's reader gone,
# each case under a timeout, and checks how each run ends.
# Usage: standard_descriptors.sh path/to/zenovar path/to/zenovar-chart
set -uo pipefail

program=$(realpath "$1")
chart=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
chart_args="--year 1980 --month 7 --day 27 --hour 0 --west-longitude 0 --latitude 40 --horizon s --json"

# expected status, name, command (run by bash -c: $1 the program, $2 the chart tool), each
# case one line. 124 would be the timeout: a run that waits or spins instead of ending.
cases=(
  "0	input closed: the end of input at the title	\"\$1\" <&- >out"
  "141	input and output closed: the end of input or of the output, no signal	\"\$1\" <&- >&-"
  "141	output closed: nothing can be written	\"\$1\" </dev/null >&-"
  "141	output's reader gone while input keeps coming	(printf x; yes abc) | \"\$1\" | head -c 100 >out; exit \${PIPESTATUS[1]}"
  "141	all three closed	\"\$1\" <&- >&- 2>&-"
  "0	chart tool, input closed	\"\$2\" $chart_args <&- >out"
  "1	chart tool, output closed: reported	\"\$2\" $chart_args >&- 2>err; s=\$?; grep -q 'zenovar-chart: cannot write standard output' err || exit 99; exit \$s"
)

for entry in "${cases[@]}"; do
  IFS=$'\t' read -r expected name command <<<"$entry"
  rm -f "$work/out" "$work/err"
  ( cd "$work" && timeout 10 bash -c "$command" _ "$program" "$chart" 2>/dev/null )
  status=$?
  if [ "$status" != "$expected" ]; then
    echo "FAIL [$name]: exit status $status, expected $expected" >&2
    failures=$((failures + 1))
  fi
done
# The first case reached the title: what it wrote is the program's own screen, not nothing.
( cd "$work" && timeout 10 "$program" <&- >out 2>/dev/null )
grep -q 'Z E N O V A R' "$work/out" || { echo "FAIL [input closed]: the title was not written" >&2; failures=$((failures + 1)); }
( cd "$work" && timeout 10 "$chart" $chart_args <&- >out 2>/dev/null )
grep -q '"dayNumber":209' "$work/out" || { echo "FAIL [chart tool, input closed]: no output" >&2; failures=$((failures + 1)); }

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed" >&2
  exit 1
fi
echo "all start-up cases passed"
