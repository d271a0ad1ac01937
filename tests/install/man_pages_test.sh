#!/usr/bin/env bash
# The manual pages render without a single warning, and the chart tool's page describes every
# option its --help lists, and no other.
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

# Long options as the page writes them (\-\-name) and as --help lists them.
page_options() { grep -o '\\-\\-[a-z][a-z\\-]*' "$1" | sed 's/\\-/-/g' | sort -u; }
help_options=$("$chart" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
documented=$(page_options "$pages/zenovar-chart.1")
missing=$(comm -23 <(echo "$help_options") <(echo "$documented"))
extra=$(comm -13 <(echo "$help_options") <(echo "$documented"))
[ -z "$missing" ] || fail "zenovar-chart.1 does not describe: $missing"
[ -z "$extra" ] || fail "zenovar-chart.1 describes options --help does not list: $extra"
[ "$(page_options "$pages/zenovar.1" | tr '\n' ' ')" = "--help --version " ] ||
  fail "zenovar.1 describes options other than --help and --version: $(page_options "$pages/zenovar.1")"

exit $((failures > 0))
