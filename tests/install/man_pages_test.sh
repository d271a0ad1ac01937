#!/usr/bin/env bash
# The manual pages render without a single warning, their literal texts stand as written at
# every width, and the chart tool's page describes every option its --help lists, and no other.
# Usage: man_pages_test.sh manual-page-folder path/to/zenovar-chart
set -uo pipefail
pages=$1 chart=$2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for page in zenovar.1 zenovar-chart.1; do
  if [ ! -f "$pages/$page" ]; then
    fail "$page was not made"
    continue
  fi
  warnings=$(groff -man -ww -z "$pages/$page" 2>&1)
  status=$?
  [ "$status" -eq 0 ] || fail "$page: groff ended with status $status"
  [ -z "$warnings" ] || fail "$page: groff warns: $warnings"
  grep -q '@[A-Z_]*@' "$pages/$page" && fail "$page: a placeholder was left unfilled"
done

# A literal text (the program's own words, a command, a frame's header: a quoted argument of a
# font macro that holds a blank and neither begins nor ends with one) is one unbroken run with
# single blanks, never widened by justification nor split over two lines, at any line length.
literals() {
  grep -E '^\.(B|I|R|BR|RB|IR|RI|BI|IB)[[:space:]]' "$1" | grep -o '"[^"]*"' | tr -d '"' |
    grep -E '(\\ | )' | grep -v -E '^(\\ | )|(\\ | )$' | sed -e 's/\\ / /g' -e 's/\\-/-/g' | sort -u
}
for page in zenovar.1 zenovar-chart.1; do
  [ -f "$pages/$page" ] || continue
  mapfile -t texts < <(literals "$pages/$page")
  [ ${#texts[@]} -gt 0 ] || fail "$page: no literal texts found to check"
  for width in 60 66 72 78 80 90 100 120; do
    rendered=$(groff -man -Tascii -P-cbou -rLL=${width}n "$pages/$page" 2>/dev/null)
    for text in "${texts[@]}"; do
      grep -q -F -- "$text" <<<"$rendered" || fail "$page at $width columns: \"$text\" is not shown as written"
    done
  done
done

# Long options as the page writes them (\-\-name) and as --help lists them.
page_options() { grep -o '\\-\\-[a-z][a-z\\-]*' "$1" | sed -e 's/\\-/-/g' -e 's/\\$//' | sort -u; }
help_options=$("$chart" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
documented=$(page_options "$pages/zenovar-chart.1")
missing=$(comm -23 <(echo "$help_options") <(echo "$documented"))
extra=$(comm -13 <(echo "$help_options") <(echo "$documented"))
[ -z "$missing" ] || fail "zenovar-chart.1 does not describe: $missing"
[ -z "$extra" ] || fail "zenovar-chart.1 describes options --help does not list: $extra"
[ "$(page_options "$pages/zenovar.1" | tr '\n' ' ')" = "--help --version " ] ||
  fail "zenovar.1 describes options other than --help and --version: $(page_options "$pages/zenovar.1")"

exit $((failures > 0))
