#!/usr/bin/env bash
# Builds the Debian package (tools/package) and checks it as Debian and a user would: its
# files, owners and modes, its control fields, compressed pages, stripped and hardened
# programs, lintian without an error; then unpacks it into a temporary root and runs both
# programs from there, in a folder of their own, with the data folder the package holds, and
# tries the bash completion. Skipped, saying so, where Debian's packaging tools are missing.
# Usage: tests/install/package_test.sh (from anywhere)
set -uo pipefail
source_tree=$(cd "$(dirname "$0")/../.." && pwd)

for tool in dpkg-deb dpkg-shlibdeps dpkg-buildflags lintian; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: the Debian package test: $tool is missing (not a Debian system, or tools/setup has not run)"
    exit 0
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
check() { "$@" || fail "$*"; }

package=$("$source_tree/tools/package" | tail -n 1)
if [ ! -f "$package" ]; then
  echo "FAIL: tools/package made no package (its last line: $package)" >&2
  exit 1
fi
version=$(sed -n 's/^project(zenovar VERSION \([0-9.]*\) .*/\1/p' "$source_tree/CMakeLists.txt")
architecture=$(dpkg --print-architecture)
[ "$(basename "$package")" = "zenovar_${version}_${architecture}.deb" ] ||
  fail "the package is named $(basename "$package"), not zenovar_${version}_${architecture}.deb"

# --- What it holds, owned by root, with Debian's modes ------------------------------------
expected_files="./usr/
./usr/bin/
./usr/bin/zenovar
./usr/bin/zenovar-chart
./usr/share/
./usr/share/bash-completion/
./usr/share/bash-completion/completions/
./usr/share/bash-completion/completions/zenovar-chart
./usr/share/doc/
./usr/share/doc/zenovar/
./usr/share/doc/zenovar/changelog.gz
./usr/share/doc/zenovar/copyright
./usr/share/lintian/
./usr/share/lintian/overrides/
./usr/share/lintian/overrides/zenovar
./usr/share/man/
./usr/share/man/man1/
./usr/share/man/man1/zenovar-chart.1.gz
./usr/share/man/man1/zenovar.1.gz
./usr/share/zenovar/
./usr/share/zenovar/ZENOVAR.DAT
./usr/share/zenovar/ZENOVAR.DOC"
listing=$(dpkg-deb --contents "$package")
files=$(awk '{print $6}' <<<"$listing" | sort)
[ "$files" = "$expected_files" ] || fail "the package's files differ from the list:
$(diff <(echo "$expected_files") <(echo "$files"))"
while read -r mode owner _ _ _ name _; do
  case $name in
    */ | ./usr/bin/*) want=-rwxr-xr-x ;;
    *) want=-rw-r--r-- ;;
  esac
  [[ $name == */ ]] && want=drwxr-xr-x
  [ "$mode" = "$want" ] || fail "$name has mode $mode, not $want"
  [ "$owner" = root/root ] || fail "$name is owned by $owner, not root/root"
done <<<"$listing"

# --- Control fields -----------------------------------------------------------------------
field() { dpkg-deb --field "$package" "$1"; }
check [ "$(field Package)" = zenovar ]
check [ "$(field Version)" = "$version" ]
check [ "$(field Architecture)" = "$architecture" ]
check [ "$(field Section)" = science ]
check [ "$(field Priority)" = optional ]
check [ -n "$(field Installed-Size)" ]
# Maintainer and Homepage as CMakeLists.txt names them, the one place that does.
check [ "$(field Maintainer)" = "$(sed -n 's/^set(ZENOVAR_MAINTAINER "\(.*\)")$/\1/p' "$source_tree/CMakeLists.txt")" ]
check [ "$(field Homepage)" = "$(sed -n 's/^ *HOMEPAGE_URL "\(.*\)")$/\1/p' "$source_tree/CMakeLists.txt")" ]
description=$(field Description)
[ -n "$(head -n 1 <<<"$description")" ] && [ "$(wc -l <<<"$description")" -gt 3 ] ||
  fail "the description lacks its short or its long part: $description"
# Depends as dpkg-shlibdeps finds them: the libraries the programs link, with versions.
depends=$(field Depends)
for library in libc6 libstdc++6 libgcc-s1 libpng16-16; do
  tr ',' '\n' <<<"$depends" | sed 's/^ *//' | grep -q "^$library (>= [^)]*)$" || fail "Depends lacks $library: $depends"
done

# --- lintian: no error; each warning left is explained where it is caused ------------------
lintian_output=$(lintian --pedantic "$package" 2>&1)
echo "$lintian_output"
grep -q '^E: ' <<<"$lintian_output" && fail "lintian reports an error"

# --- Unpacked into a temporary root --------------------------------------------------------
root="$work/root"
check dpkg-deb --extract "$package" "$root"
bin="$root/usr/bin"
data="$root/usr/share/zenovar"

# The catalogue and the guide as the source tree holds them; the copyright in Debian's
# machine-readable form, with the terms of our code, the catalogue and the font; the
# changelog's newest entry for this version.
check cmp "$source_tree/data/ZENOVAR.DAT" "$data/ZENOVAR.DAT"
check cmp "$source_tree/ZENOVAR.DOC" "$data/ZENOVAR.DOC"
copyright="$root/usr/share/doc/zenovar/copyright"
check grep -q -x 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright"
for stanza in 'Files: \*' 'Files: data/ZENOVAR.DAT' 'Files: web/pc_font.cpp' 'License: Expat'; do
  grep -q -x "$stanza" "$copyright" || fail "the copyright has no line '$stanza'"
done
grep -q '@[A-Z_]*@' "$copyright" && fail "the copyright holds an unfilled placeholder"
gzip -dc "$root/usr/share/doc/zenovar/changelog.gz" | head -n 1 | grep -q "^zenovar ($version) " ||
  fail "the changelog's newest entry is not for $version"

# Compressed with gzip -9n: no name or time stamp in the header, the best compression.
for gz in "$root/usr/share/man/man1/zenovar.1.gz" "$root/usr/share/man/man1/zenovar-chart.1.gz" \
  "$root/usr/share/doc/zenovar/changelog.gz"; do
  header=$(od -A n -t u1 -N 10 "$gz" | tr -s ' ' | sed 's/^ //')
  read -r id1 id2 _ flags m1 m2 m3 m4 extra _ <<<"$header"
  [ "$id1 $id2" = "31 139" ] || { fail "$gz is not gzip"; continue; }
  [ $((flags & 8)) -eq 0 ] || fail "$gz holds a file name (not gzip -n)"
  [ "$m1$m2$m3$m4" = 0000 ] || fail "$gz holds a time stamp (not gzip -n)"
  [ "$extra" = 2 ] || fail "$gz was not compressed with -9"
done
for page in zenovar zenovar-chart; do
  warnings=$(gzip -dc "$root/usr/share/man/man1/$page.1.gz" | groff -man -ww -z 2>&1)
  [ -z "$warnings" ] || fail "$page.1.gz: groff warns: $warnings"
  gzip -dc "$root/usr/share/man/man1/$page.1.gz" | grep -q -F /usr/share/zenovar ||
    fail "$page.1.gz does not name /usr/share/zenovar"
  gzip -dc "$root/usr/share/man/man1/$page.1.gz" | grep -q -F ZENOVAR_DATA_DIR ||
    fail "$page.1.gz does not tell of ZENOVAR_DATA_DIR"
done

# Stripped, and hardened as dpkg-buildflags asks: position independent, read-only relocations
# bound at start, a stack protector and the checked functions of _FORTIFY_SOURCE.
for program in "$bin/zenovar" "$bin/zenovar-chart"; do
  sections=$(readelf --section-headers --wide "$program")
  grep -q -E ' \.(symtab|debug_[a-z]+|comment) ' <<<"$sections" && fail "$program is not stripped"
  readelf --file-header "$program" | grep -q 'Type: *DYN' || fail "$program is not position independent"
  readelf --program-headers --wide "$program" | grep -q GNU_RELRO || fail "$program has no RELRO"
  readelf --dynamic --wide "$program" | grep -q -E 'FLAGS.*(BIND_NOW|NOW)' || fail "$program is not bound at start"
  symbols=$(readelf --dyn-syms --wide "$program")
  grep -q __stack_chk_fail <<<"$symbols" || fail "$program has no stack protector"
  grep -q -E '__[a-z]+_chk@' <<<"$symbols" || fail "$program uses no fortified function"
done

# Both programs tell the package's version.
for program in zenovar zenovar-chart; do
  "$bin/$program" --version | grep -q -F "$version" || fail "$program --version does not say $version"
done

# The chart tool, started in a folder of its own, finds the catalogue in the data folder the
# variable names, and only there: without it option 2 fails as the program does.
mkdir -p "$work/elsewhere" "$work/empty"
chart_args=(--year 1985 --month 3 --day 1 --hour 22 --west-longitude 80 --latitude 40 --horizon S)
(
  cd "$work/elsewhere" || exit 1
  export ZENOVAR_DATA_DIR="$data"
  "$bin/zenovar-chart" "${chart_args[@]}" --option 1 --pbm planets.pbm >/dev/null &&
    "$bin/zenovar-chart" "${chart_args[@]}" --option 2 --pbm stars.pbm >/dev/null
) || fail "zenovar-chart from the unpacked root failed with its data folder"
cmp -s "$work/elsewhere/planets.pbm" "$work/elsewhere/stars.pbm" && fail "option 2 drew no stars"
rm -f "$work/elsewhere"/*.pbm
( cd "$work/elsewhere" && ZENOVAR_DATA_DIR="$work/empty" "$bin/zenovar-chart" "${chart_args[@]}" --option 2 --json \
  >/dev/null 2>"$work/err" )
status=$?
[ "$status" = 1 ] && grep -q 'File not found' "$work/err" ||
  fail "zenovar-chart with an empty data folder: status $status, $(cat "$work/err"); expected the catalogue not found"

# The program, its keys typed ahead: the chart of 1985 March 1 with the catalogue's stars,
# the report (option 9) printed to ZENOVAR.PRN in the folder it was started in, then 12.
keys='x1985\n3\n1\n22\n80\n40\ns\n2\nx9\n12\n'
( cd "$work/elsewhere" && printf "$keys" | ZENOVAR_DATA_DIR="$data" timeout 20 "$bin/zenovar" >screen 2>&1 )
status=$?
[ "$status" = 0 ] || fail "zenovar from the unpacked root ended with status $status"
grep -q -a 'File not found' "$work/elsewhere/screen" && fail "zenovar did not find its catalogue"
cmp -s "$work/elsewhere/ZENOVAR.PRN" "$source_tree/tests/e2e/report_1985_03_01.prn" ||
  fail "zenovar's ZENOVAR.PRN in the folder it was started in differs from tests/e2e/report_1985_03_01.prn"
( cd "$work/elsewhere" && printf "$keys" | ZENOVAR_DATA_DIR="$work/empty" timeout 20 "$bin/zenovar" >screen 2>&1 )
status=$?
[ "$status" = 1 ] && grep -q -a 'File not found' "$work/elsewhere/screen" ||
  fail "zenovar with an empty data folder: status $status, expected the catalogue not found"

# --- The bash completion, as bash calls it (the command, the word, the word before) --------
# shellcheck source=tests/install/completions.sh
source "$source_tree/tests/install/completions.sh"
completions() { completions_from "$root/usr/share/bash-completion/completions/zenovar-chart" "$@"; }
check [ "$(completions "$bin/zenovar-chart" --hori)" = --horizon ]
completions "$bin/zenovar-chart" --horizon "" | grep -q -x S || fail "no S offered after --horizon"
check [ "$(completions "$bin/zenovar-chart" --horizon "" | tr '\n' ' ')" = "N E S W " ]
check [ "$(completions "$bin/zenovar-chart" --year 1985 --option "" | tr '\n' ' ')" = "1 2 3 " ]
check [ -z "$(completions "$bin/zenovar-chart" --year "")" ]
# Every option --help lists, and a file name after an option that takes a file.
help_options=$("$bin/zenovar-chart" --help | sed -n '/^Options:/,$p' | grep -o -E -- '--[a-z][a-z-]*' | sort -u)
check [ "$(completions "$bin/zenovar-chart" "" | sort -u)" = "$help_options" ]
touch "$work/elsewhere/night.png"
( cd "$work/elsewhere" && completions "$bin/zenovar-chart" --png ni ) | grep -q -x night.png ||
  fail "no file name offered after --png"
touch "$work/elsewhere/night.svg"
( cd "$work/elsewhere" && completions "$bin/zenovar-chart" --svg-aspect ni ) | grep -q -x night.svg ||
  fail "no file name offered after --svg-aspect"
check [ -z "$(completions "$bin/zenovar-chart" --paper ni)" ]

if [ "$failures" -ne 0 ]; then
  echo "package test: $failures check(s) failed" >&2
  exit 1
fi
echo "package test: $(basename "$package") passed"
