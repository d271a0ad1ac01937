#!/usr/bin/env bash
# A fresh run of the city table's generator must reproduce the committed data/CITIES.TXT.
set -euo pipefail
source_tree=$1
package=$source_tree/tools/cities/node_modules/city-timezones
zones=/usr/share/zoneinfo
if [ ! -f "$package/data/cityMap.json" ]; then
  echo "SKIPPED: $package is missing (tools/setup installs it from tools/cities/package-lock.json)"
  exit 77
fi
if [ ! -f "$zones/zone1970.tab" ] || [ ! -f "$zones/tzdata.zi" ]; then
  echo "SKIPPED: $zones has no zone1970.tab or tzdata.zi (tools/setup installs Debian's tzdata)"
  exit 77
fi
installed=$(head -n 1 "$zones/tzdata.zi" | sed 's/^# version //')
if ! head -n 1 "$source_tree/data/CITIES.TXT" | grep -q " tzdata $installed\. "; then
  echo "SKIPPED: the table was made with another tzdata than the installed $installed"
  exit 77
fi
output=$(mktemp -d)
trap 'rm -rf "$output"' EXIT
python3 "$source_tree/tools/make-cities" --source "$package" --zones "$zones" --output "$output/CITIES.TXT"
if ! cmp "$output/CITIES.TXT" "$source_tree/data/CITIES.TXT"; then
  echo "data/CITIES.TXT differs from a fresh run of tools/make-cities; run it and commit the result" >&2
  exit 1
fi
echo "data/CITIES.TXT is reproduced byte for byte"
