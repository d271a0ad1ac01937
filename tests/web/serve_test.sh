#!/usr/bin/env bash
# The site's server: on 127.0.0.1 alone unless given another address, then on that address
# alone; an address it cannot take ends it with one line and status 1. tools/web passes
# --host on to it.
# Usage: serve_test.sh source-tree
set -uo pipefail
source_tree=$1
folder=$(mktemp -d)
servers=()
cleanup() {
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$folder"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

mkdir "$folder/site"
echo 'the served page' >"$folder/site/index.html"

# Fetches a URL; prints its body, or "refused" when nothing listens there.
fetch() {
  python3 - "$1" <<'PY'
import sys, urllib.request, urllib.error
try:
    print(urllib.request.urlopen(sys.argv[1], timeout=5).read().decode(), end="")
except (urllib.error.URLError, ConnectionError) as fault:
    print("refused")
PY
}

# Starts a server command in the background; sets `url` to the address its first line names.
start() {
  local out="$folder/out.$RANDOM"
  "$@" >"$out" 2>&1 &
  servers+=($!)
  url=""
  for _ in $(seq 100); do
    url=$(grep -o -m1 'http://[^ ]*/' "$out" 2>/dev/null)
    [ -n "$url" ] && return 0
    kill -0 "${servers[-1]}" 2>/dev/null || break
    sleep 0.1
  done
  fail "$* said no address: $(cat "$out")"
  return 1
}
port_of() { sed -E 's|.*:([0-9]+)/$|\1|' <<<"$1"; }

# Each case: the address given ("" for none), the address it must name and serve on, and one
# loopback address it must not answer on.
cases=(
  "|127.0.0.1|127.0.0.2"
  "127.0.0.2|127.0.0.2|127.0.0.1"
)
for case in "${cases[@]}"; do
  IFS='|' read -r given serves silent <<<"$case"
  if start python3 "$source_tree/web/serve.py" "$folder/site" 0 ${given:+"$given"}; then
    port=$(port_of "$url")
    [ "$url" = "http://$serves:$port/" ] || fail "given '$given': it names $url, not http://$serves:$port/"
    [ "$(fetch "http://$serves:$port/index.html")" = "the served page" ] || fail "given '$given': nothing served on $serves"
    [ "$(fetch "http://$silent:$port/index.html")" = "refused" ] || fail "given '$given': it answers on $silent too"
  fi
done

# An address that is not this machine's (TEST-NET-1 is no one's) and a name that is no one's.
for address in 192.0.2.1 no-such-host.invalid; do
  timeout 10 python3 "$source_tree/web/serve.py" "$folder/site" 0 "$address" >"$folder/out" 2>"$folder/err"
  status=$?
  [ "$status" -eq 1 ] || fail "$address: status $status, not 1"
  [ "$(wc -l <"$folder/err")" -eq 1 ] && grep -q -F "cannot listen on $address" "$folder/err" ||
    fail "$address: not one line saying so: $(cat "$folder/err")"
done

# tools/web hands --host to the server (serving the site it built last).
if [ -f "$source_tree/build-web/site/index.html" ]; then
  if start "$source_tree/tools/web" --no-build --port 0 --host 127.0.0.2; then
    [[ "$url" == http://127.0.0.2:* ]] || fail "tools/web --host 127.0.0.2 names $url"
    fetch "${url}index.html" | grep -q '<html' || fail "tools/web --host 127.0.0.2 serves no page at $url"
  fi
else
  fail "no site in $source_tree/build-web/site: run tools/web --build-only first"
fi
"$source_tree/tools/web" --no-build --host >/dev/null 2>"$folder/err" && fail "tools/web --host without an address went on"
grep -q -- '--host needs an address' "$folder/err" || fail "tools/web --host without an address: $(cat "$folder/err")"

exit $((failures > 0))
