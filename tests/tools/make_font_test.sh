#!/usr/bin/env bash
# tools/make-font on fonts made here: a font it cannot have ends it with one line saying why
# and status 1 (never the interpreter's call stack, nothing on standard output); a good font
# gives each character the rows its Unicode table names, wherever the glyph stands.
# Usage: make_font_test.sh path/to/tools/make-font
set -uo pipefail
make_font=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Each case: a name, the font file given, a text its one line of complaint must hold.
mkdir "$folder/a-folder"
printf 'not compressed' >"$folder/plain.psf.gz"
printf 'neither a font' | gzip -c >"$folder/not-psf.psf.gz"
# A PSF1 header for 256 glyphs of 8 rows with a Unicode table, and only 10 bytes after it.
printf '\066\004\002\0100123456789' | gzip -c >"$folder/short.psf.gz"
cases=(
  "missing|$folder/no-such-font.psf.gz|no such file"
  "folder|$folder/a-folder|Is a directory"
  "not gzip|$folder/plain.psf.gz|cannot read the font"
  "not PSF1|$folder/not-psf.psf.gz|not a PSF1 font"
  "cut short|$folder/short.psf.gz|cut short"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name font expected <<<"$case"
  "$make_font" "$font" >"$folder/out" 2>"$folder/err"
  status=$?
  [ "$status" -eq 1 ] || fail "$name: status $status, not 1"
  [ ! -s "$folder/out" ] || fail "$name: wrote to standard output: $(head -c 200 "$folder/out")"
  [ "$(wc -l <"$folder/err")" -eq 1 ] || fail "$name: not one line on standard error: $(cat "$folder/err")"
  grep -q -F -- "$expected" "$folder/err" || fail "$name: standard error does not say '$expected': $(cat "$folder/err")"
  grep -q -F -- "$font" "$folder/err" || fail "$name: standard error does not name $font: $(cat "$folder/err")"
  grep -q 'Traceback' "$folder/err" && fail "$name: a call stack: $(cat "$folder/err")"
done

# A good font, glyph g holding the rows g, g+1, ..., g+7 (mod 256), its Unicode table giving
# character c the glyph 255 - c: so "A" (65) is glyph 190, rows 0xBE to 0xC5, which only a
# lookup through the table finds.
python3 - "$folder/good.psf.gz" <<'PY'
import gzip, struct, sys
glyphs = bytes((g + r) % 256 for g in range(256) for r in range(8))
table = b"".join(struct.pack("<HH", 255 - g, 0xFFFF) for g in range(256))
with gzip.open(sys.argv[1], "wb") as out:
    out.write(b"\x36\x04\x02\x08" + glyphs + table)
PY
if "$make_font" "$folder/good.psf.gz" >"$folder/out" 2>"$folder/err"; then
  grep -q -F '{0xBE, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5},  // 65 A' "$folder/out" ||
    fail "the good font's A is not glyph 190's rows: $(grep '// 65 ' "$folder/out")"
  [ "$(grep -c '^    {0x' "$folder/out")" -eq 95 ] || fail "the good font did not give 95 characters"
else
  fail "the good font was refused: $(cat "$folder/err")"
fi

exit $((failures > 0))
