#!/usr/bin/env bash
# tools/setup's two sets, as it lists them (--list installs nothing): the one for the Debian
# package alone holds what building the package needs and nothing of the tests or the browser,
# and the full set holds all of it and more.
# Usage: setup_test.sh path/to/tools/setup
set -uo pipefail
setup=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

full=$("$setup" --list) || fail "tools/setup --list failed"
package_only=$("$setup" --list --package-only) || fail "tools/setup --list --package-only failed"
[ -n "$package_only" ] || fail "the package's set is empty"

# What the release build and cpack use: the compiler and build tools, the libraries the
# programs' CMake files find (CLI11, libpng with zlib, giflib, fast_float), groff for the
# manual pages, dpkg-buildflags and dpkg-shlibdeps (dpkg-dev), and file(1), with which cpack's
# Debian generator finds the programs to hand to dpkg-shlibdeps.
for needed in cmake g++ ninja-build libcli11-dev libpng-dev zlib1g-dev libgif-dev libfast-float-dev groff-base \
              dpkg-dev file; do
  grep -q -x -F "$needed" <<<"$package_only" || fail "the package's set lacks $needed"
  grep -q -x -F "$needed" <<<"$full" || fail "the full set lacks $needed"
done
# Only the tests, the benchmarks and the browser build need these.
for unneeded in libgtest-dev libbenchmark-dev lintian emscripten chromium tmux; do
  grep -q -x -F "$unneeded" <<<"$package_only" && fail "the package's set holds $unneeded"
  grep -q -x -F "$unneeded" <<<"$full" || fail "the full set lacks $unneeded"
done
extra=$(comm -23 <(sort <<<"$package_only") <(sort <<<"$full"))
[ -z "$extra" ] || fail "the package's set holds what the full set lacks: $extra"

"$setup" --list --no-such-option >/dev/null 2>&1
status=$?
[ "$status" -eq 2 ] || fail "an unknown argument gave status $status, not 2"

exit $((failures > 0))
