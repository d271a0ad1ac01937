#!/usr/bin/env bash
# Object lists of any size in constant memory, on one thread and on all: zenovar-chart
# --option 3 on a user file the size of the Tycho-2 catalogue (2.5 million objects) and on one
# of 25 thousand, each made with a fixed seed, with the shipped catalogue read first as the
# program does. Prints for each file the whole run's wall time (best of three) with
# ZENOVAR_THREADS=1 and with the machine's cores, the records per second and the peak resident
# memory of each, and the time `wc -l` takes to read the same file.
# Usage: bench/object_list_bench.sh [path/to/zenovar-chart]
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
echo "$(nproc) cores, $(date -u +%Y-%m-%d), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
printf '%-8s %9s | %8s %11s %8s | %8s %11s %8s | %7s %8s %8s\n' records bytes "1 thr s" "records/s" "RSS KiB" \
  "all s" "records/s" "RSS KiB" "wc -l s" speed-up "x wc -l"
for records in 25000 2500000; do
  python3 "$here/make_object_list.py" "$records" "objects-$records.dat"
  cat "objects-$records.dat" >/dev/null  # in the page cache for every run alike
  run=("$tool" "${chart[@]}" --object-file "objects-$records.dat" --pbm chart.pbm)
  one=$(ZENOVAR_THREADS=1 best_of_three "${run[@]}")
  ZENOVAR_THREADS=1 /usr/bin/time -f '%M' -o rss-one.txt "${run[@]}" >/dev/null
  all=$(best_of_three "${run[@]}")
  /usr/bin/time -f '%M' -o rss-all.txt "${run[@]}" >/dev/null
  w=$(best_of_three wc -l "objects-$records.dat")
  printf '%-8s %9s | %8s %11s %8s | %8s %11s %8s | %7s %8s %8s\n' "$records" "$(stat -c %s "objects-$records.dat")" \
    "$one" "$(awk -v n="$records" -v t="$one" 'BEGIN { printf "%d", n / t }')" "$(cat rss-one.txt)" \
    "$all" "$(awk -v n="$records" -v t="$all" 'BEGIN { printf "%d", n / t }')" "$(cat rss-all.txt)" "$w" \
    "$(awk -v a="$one" -v b="$all" 'BEGIN { printf "%.1f", a / b }')" \
    "$(awk -v a="$all" -v b="$w" 'BEGIN { printf "%.1f", a / b }')"
done
