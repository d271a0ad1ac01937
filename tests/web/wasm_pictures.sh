#!/usr/bin/env bash
# The golden charts drawn by the browser build's chart tool (emscripten, run under node) and
# compared byte for byte with the pictures the native tool made and that were checked by eye:
# the four charts of tests/chart/golden (read from their own make_goldens.sh, so the table is
# written once) without stars, and the 1985 March 1 example with the shipped catalogue.
# Usage: wasm_pictures.sh path/to/zenovar-chart-wasm path/to/source-tree
# Not -e: every chart is compared and each difference reported.
set -uo pipefail
tool=$(realpath "$1")
source_tree=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
compared=0

compare() {  # name, golden file, then the tool's arguments
  local name=$1 golden=$2
  shift 2
  compared=$((compared + 1))
  if ! "$tool" "$@" --pbm "$work/$name.pbm" >"$work/$name.out" 2>&1; then
    echo "FAIL $name: the tool failed: $(cat "$work/$name.out")" >&2
    failures=$((failures + 1))
  elif ! cmp -s "$work/$name.pbm" "$golden"; then
    echo "FAIL $name: differs from $golden ($(cmp -l "$work/$name.pbm" "$golden" | wc -l) bytes)" >&2
    failures=$((failures + 1))
  fi
}

mkdir -p "$work/no-stars" "$work/catalogue"
printf '999,0,0,0,0\r\n' > "$work/no-stars/ZENOVAR.DAT"
cp "$source_tree/data/ZENOVAR.DAT" "$work/catalogue/"

charts=$(sed -n "/<<'CHARTS'/,/^CHARTS/p" "$source_tree/tests/chart/golden/make_goldens.sh" | sed '1d;$d')
[ "$(wc -l <<<"$charts")" -ge 4 ] || { echo "FAIL: no chart table in make_goldens.sh" >&2; exit 1; }
cd "$work/no-stars"
while read -r name arguments; do
  # shellcheck disable=SC2086
  compare "$name" "$source_tree/tests/chart/golden/$name.pbm" $arguments
done <<<"$charts"

cd "$work/catalogue"
compare catalogue_1985_03_01_s "$source_tree/tests/objects/golden/catalogue_1985_03_01_s.pbm" \
  --year 1985 --month 3 --day 1 --hour 22 --west-longitude 80 --latitude 40 --horizon S --option 2

echo "$((compared - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
