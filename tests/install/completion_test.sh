#!/usr/bin/env bash
# The bash completion of zenovar-chart as bash calls it: the command's words, the word being
# completed and the one before, with --name=value broken at "=" as bash breaks it.
# Usage: completion_test.sh COMPLETION-SCRIPT ZENOVAR-CHART
set -u
script=$1 chart=$2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# shellcheck source=tests/install/completions.sh
source "$(dirname "$0")/completions.sh"
# The offers on one line, each followed by a blank.
completions() { completions_from "$script" "$@" | tr '\n' ' '; }

# The words after the command, then what is to be offered (each followed by a blank).
while IFS='|' read -r words expected; do
  # shellcheck disable=SC2086
  got=$(eval "completions \"\$chart\" $words")
  [ "$got" = "$expected" ] || fail "after $words: offered \"$got\", expected \"$expected\""
done <<'CASES'
--horizon ""|N E S W 
--horizon S|S 
--horizon s|s 
--horizon w|w 
--horizon = ""|N E S W 
--horizon = s|s 
--horizon = E|E 
--option = ""|1 2 3 
--sky ""|1980 real both 
--sky r|real 
--sky = b|both 
--city denv|Denver\,\ US 
--city = "London, C"|London\,\ CA 
--time-zone America/Den|America/Denver 
CASES

[ "$failures" -eq 0 ] || exit 1
echo "completion: every case offered as expected"
