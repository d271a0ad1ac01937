#!/usr/bin/env bash
# Object lists of any size in one pass and constant memory: zenovar-chart --option 3 on a
# user file the size of the Tycho-2 catalogue (2.5 million objects) and on one of 25 thousand,
# each made with a fixed seed, with the shipped catalogue read first as the program does.
# Prints for each run the records per second (the user file's records over the whole run's
# wall time, best of three) and the peak resident memory, beside the time `wc -l` takes to
# read the same file. Usage: bench/object_list_bench.sh [path/to/zenovar-chart]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -x /usr/bin/time ]; then
  echo "object_list_bench.sh: /usr/bin/time is missing (Debian package time)" >&2
  exit 1
fi
tool=$(realpath "${1:-$here/../build/bin/zenovar-chart}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/../data/ZENOVAR.DAT" "$work/"
cd "$work"

seconds() {  # wall time of a command, in seconds to the millisecond
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 1e9 }'
}

best_of_three() {
  local best="" t
  for _ in 1 2 3; do
    t=$(seconds "$@")
    if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  echo "$best"
}

chart=(--year 1985 --month 3 --day 1 --hour 22 --west-longitude 80 --latitude 40 --horizon S --option 3)
printf '%-10s %10s %10s %14s %14s %10s\n' records bytes "chart s" "records/s" "peak RSS KiB" "wc -l s"
for records in 25000 2500000; do
  python3 "$here/make_object_list.py" "$records" "objects-$records.dat"
  cat "objects-$records.dat" >/dev/null  # in the page cache for every run alike
  t=$(best_of_three "$tool" "${chart[@]}" --object-file "objects-$records.dat" --pbm chart.pbm)
  /usr/bin/time -f '%M' -o rss.txt "$tool" "${chart[@]}" --object-file "objects-$records.dat" --pbm chart.pbm >/dev/null
  w=$(best_of_three wc -l "objects-$records.dat")
  rate=$(awk -v n="$records" -v t="$t" 'BEGIN { printf "%d", n / t }')
  printf '%-10s %10s %10s %14s %14s %10s\n' "$records" "$(stat -c %s "objects-$records.dat")" "$t" "$rate" \
    "$(cat rss.txt)" "$w"
done
