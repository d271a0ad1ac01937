#!/usr/bin/env bash
# Every chart tool command the user's documents show (the indented command lines of README.md
# and ZENOVAR.DOC, continuation lines joined), run as a user would copy it, in a folder of its
# own: it succeeds and writes the files it names. A redirection to the null device becomes one
# to a file here, whose frames are counted against the command's --frames; a command that
# plays in a terminal (--play) is left to the terminal's own tests, and one piped into another
# program (a picture viewer) is not run.
# Usage: documented_commands_test.sh path/to/zenovar-chart source-tree
set -uo pipefail
chart=$(realpath "$1") source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The commands, one a line: indented lines starting with zenovar-chart, and the lines after
# each that one ending in a backslash continues.
commands() {
  awk '
    joining { line = line " " $0; sub(/^ +/, "", $0) }
    !joining && /^    zenovar-chart / { line = $0; joining = 1 }
    joining {
      if (line ~ /\\$/) { sub(/\\$/, "", line); next }
      gsub(/  +/, " ", line); sub(/^ +/, "", line); print line; joining = 0
    }' "$1"
}

ran=0
for document in README.md ZENOVAR.DOC; do
  while IFS= read -r command; do
    case "$command" in *--play* | *"|"*) continue ;; esac
    ran=$((ran + 1))
    folder="$work/$ran"
    mkdir "$folder"
    # The object file the document's example names, with one object of its own.
    printf '3.4,0,22.5,0,3\r\n999,0,0,0,0\r\n' >"$folder/MINE.TXT"
    run=${command//>\/dev\/null/>positions.txt}
    run=${run//> \/dev\/null/>positions.txt}
    (cd "$folder" && PATH="$(dirname "$chart"):$PATH" bash -c "$run") >"$folder/.out" 2>"$folder/.err"
    status=$?
    [ "$status" -eq 0 ] || { fail "$document: status $status: $command: $(cat "$folder/.err")"; continue; }
    for file in $(grep -o -E -- '--(png|png-aspect|pbm|svg|svg-aspect|gif|report) [^ -][^ ]*' <<<"$command" | cut -d' ' -f2); do
      [ -s "$folder/$file" ] || fail "$document: $command wrote no $file"
    done
    frames=$(grep -o -E -- '--frames [0-9]+' <<<"$command" | cut -d' ' -f2)
    if [ -n "$frames" ] && [ -f "$folder/positions.txt" ]; then
      [ "$(grep -c '^frame [0-9]*:' "$folder/positions.txt")" -eq "$frames" ] ||
        fail "$document: $command: not $frames frames' tables on standard output"
    fi
  done < <(commands "$source/$document")
done
[ "$ran" -ge 3 ] || fail "only $ran documented commands found to run"

exit $((failures > 0))
