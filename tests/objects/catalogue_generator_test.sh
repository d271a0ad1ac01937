#!/usr/bin/env bash
# A fresh run of the catalogue generator must reproduce the committed data/ZENOVAR.DAT.
set -euo pipefail
source_tree=$1
bsc=/usr/share/xplanet/stars/BSC
if [ ! -f "$bsc" ]; then
  echo "SKIPPED: $bsc is missing (tools/setup installs Debian's xplanet package, which has it)"
  exit 77
fi
output=$(mktemp)
trap 'rm -f "$output"' EXIT
python3 "$source_tree/tools/make-catalogue" --source "$bsc" --output "$output"
if ! cmp "$output" "$source_tree/data/ZENOVAR.DAT"; then
  echo "data/ZENOVAR.DAT differs from a fresh run of tools/make-catalogue; run it and commit the result" >&2
  exit 1
fi
echo "data/ZENOVAR.DAT is reproduced byte for byte"
