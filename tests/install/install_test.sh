#!/usr/bin/env bash
# Installs the build into a staging folder and checks that the programs, the catalogue and the
# documentation, with the manual pages, land where the program and its user look for them.
# Usage: install_test.sh build-folder install-prefix source-folder
set -euo pipefail
build=$1 prefix=$2 source=$3
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build" >/dev/null
root="$stage$prefix"
failures=0
check() { if ! "$@"; then echo "FAIL: $*" >&2; failures=$((failures + 1)); fi; }

check test -x "$root/bin/zenovar"
check test -x "$root/bin/zenovar-chart"
check cmp "$source/data/ZENOVAR.DAT" "$root/share/zenovar/ZENOVAR.DAT"
check cmp "$source/ZENOVAR.DOC" "$root/share/zenovar/ZENOVAR.DOC"
# The manual pages where man looks, compressed, naming the data folder the programs search.
for page in zenovar.1 zenovar-chart.1; do
  check cmp "$build/man/man1/$page" <(gzip -dc "$root/share/man/man1/$page.gz")
done
check grep -q -F "$prefix/share/zenovar" <(gzip -dc "$root/share/man/man1/zenovar.1.gz")
# What a Debian system expects beside them: the copyright, the changelog, the completion.
check grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$root/share/doc/zenovar/copyright"
check gzip -t "$root/share/doc/zenovar/changelog.gz"
check cmp "$source/packaging/zenovar-chart.bash-completion" "$root/share/bash-completion/completions/zenovar-chart"
# lintian's override speaks of the Debian package; an install of one's own has no use for it.
check test ! -e "$root/share/lintian"
# The data folder the programs were built to search for the catalogue is the one it went to.
check grep -q -a -F "$prefix/share/zenovar" "$root/bin/zenovar"
check grep -q -a -F "$prefix/share/zenovar" "$root/bin/zenovar-chart"
# The installed chart tool runs.
check "$root/bin/zenovar-chart" --help >/dev/null
exit $((failures > 0))
