#!/usr/bin/env bash
# The program's arguments: --help and --version answer and end without taking the terminal
# over, anything else is a one-line usage error with status 2.
# Usage: command_line.sh path/to/zenovar
set -uo pipefail

program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL [$1]: $2" >&2; failures=$((failures + 1)); }

# In a pseudo-terminal, as from a shell: the program must write its answer and nothing else
# (a terminal session would start with its questions to the terminal and change its mode),
# and end by itself. Prints what the terminal received, line ends as the terminal shows them.
in_terminal() {
  python3 - "$@" <<'PY'
import os, pty, select, sys, termios, time
pid, master = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], sys.argv[1:])
before = termios.tcgetattr(master)
out = b""
deadline = time.monotonic() + 10
while time.monotonic() < deadline:
    ready, _, _ = select.select([master], [], [], 0.1)
    if ready:
        try:
            chunk = os.read(master, 4096)
        except OSError:  # the program has ended and closed its side
            break
        if not chunk:
            break
        out += chunk
    elif os.waitpid(pid, os.WNOHANG) != (0, 0):
        break
else:
    os.kill(pid, 9)
_, status = os.waitpid(pid, 0)
sys.stdout.buffer.write(out.replace(b"\r\n", b"\n"))
if termios.tcgetattr(master) != before:
    sys.stderr.write("the terminal's mode changed\n")
    sys.exit(98)
sys.exit(os.waitstatus_to_exitcode(status))
PY
}

for option in --help --version; do
  "$program" "$option" </dev/null >"$work/plain" 2>"$work/err"
  status=$?
  [ "$status" -eq 0 ] || fail "$option" "exit status $status, expected 0"
  [ -s "$work/err" ] && fail "$option" "wrote to standard error: $(cat "$work/err")"
  in_terminal "$program" "$option" >"$work/terminal"
  status=$?
  [ "$status" -eq 0 ] || fail "$option in a terminal" "exit status $status, expected 0"
  cmp -s "$work/plain" "$work/terminal" || fail "$option in a terminal" "the terminal received more than the answer: $(od -c "$work/terminal" | head -5)"
done
"$program" --help | grep -q '^Usage: zenovar \[--help | --version\]$' || fail "--help" "no usage line"
"$program" --version | grep -Eq '^zenovar [0-9]+\.[0-9]+' || fail "--version" "no version line"

# Usage errors: nothing on standard output, one line naming the argument, status 2, the
# terminal untouched.
check_usage_error() {
  local name=$1 named=$2
  shift 2
  "$program" "$@" </dev/null >"$work/out" 2>"$work/err"
  local status=$?
  [ "$status" -eq 2 ] || fail "$name" "exit status $status, expected 2"
  [ -s "$work/out" ] && fail "$name" "wrote to standard output"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$name" "standard error is not one line: $(cat "$work/err")"
  grep -qF "zenovar: unexpected argument \"$named\"; usage: zenovar [--help | --version]" "$work/err" ||
    fail "$name" "the message does not name $named: $(cat "$work/err")"
}
check_usage_error "unknown option" "--bogus" --bogus
check_usage_error "an argument after --help" "extra" --help extra
check_usage_error "an empty argument" "" ""
check_usage_error "a control character is shown escaped" 'a\x1bb' $'a\x1bb'
in_terminal "$program" --bogus >"$work/terminal"
status=$?
[ "$status" -eq 2 ] || fail "unknown option in a terminal" "exit status $status, expected 2"
grep -q $'\x1b' "$work/terminal" && fail "unknown option in a terminal" "escape sequences reached the terminal"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all command line cases passed"
