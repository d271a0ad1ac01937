#!/usr/bin/env bash
# Writes the exact --json output of zenovar-chart for a fixed, varied list of observing values:
#   tests/astronomy/make_golden.sh build/bin/zenovar-chart > tests/astronomy/golden/chart_json.golden
# The result is the reference that tests/app/chart_json_golden_test compares bit for bit. It was made once,
# from output that had been checked value by value against an independent single-precision
# model; run this again only for a change of the computation that is meant, and give the
# reason in the commit message.
set -euo pipefail
tool=${1:?usage: make_golden.sh path/to/zenovar-chart}

sets=()
add() { sets+=("$*"); }   # year month day hour west-longitude latitude horizon

# The two worked examples.
add 1980 7 27 0 0 40 S
add 1985 3 1 22 80 40 S

# Each end of each range, the other values typical, then every end at once.
horizons=(N E S W)
base=(1987 6 15 12 100 35)
ends=("1974.01 1975 2000 2000.99" "0.01 1 12 12.99" "0.01 1 31 31.99"
      "-0.99 0 24 24.99" "-0.99 0 360 360.99" "-90.99 -90 90 90.99")
k=0
for field in 0 1 2 3 4 5; do
  for value in ${ends[$field]}; do
    values=("${base[@]}")
    values[$field]=$value
    add "${values[@]}" "${horizons[$((k % 4))]}"
    k=$((k + 1))
  done
done
for h in "${horizons[@]}"; do
  add 1974.01 0.01 0.01 -0.99 -0.99 -90.99 "$h"
  add 2000.99 12.99 31.99 24.99 360.99 90.99 "$h"
  add 1975 1 1 0 0 0 "$h"
  add 2000 12 31 24 360 0 "$h"
done

# Calendar edges: leap days, year ends, a day 31 in a short month, the last hour of a day.
add 1980 2 29 0 0 51.5 N
add 1981 2 29 12 0 -33.9 S
add 1980 12 31 23.99 0 0 E
add 1981 1 1 0 0 0 W
add 1976 4 31 6 75 -45 N
add 1999 12 31 24 0 89.99 S
add 2000 2 29 18 180 -89.99 N

# The Sun's longitude passing 360 (the March equinox), where its reduction is decided.
for date in "1976 3 20" "1983 3 21" "1991 3 21" "1999 3 21"; do
  for hour in 0 6 11.9 12 12.1 13 18; do
    add $date $hour 0 0 "${horizons[$((k % 4))]}"
    k=$((k + 1))
  done
done

# Days when a planet stands near conjunction or opposition: the latitude divides by the sine
# of its longitude difference from the Earth, which is near zero there.
for date in 1979-08-14 1980-02-25 1987-10-19 1994-04-30 1997-01-20 2000-05-07 \
            1979-01-25 1982-03-31 1988-09-28 1991-11-09 1998-05-12 2000-07-03 \
            1977-04-29 1981-04-26 1988-04-19 1992-05-31 1999-05-25 2000-12-27 \
            1976-12-06 1982-06-17 1985-12-25 1990-07-05 1999-01-22 2000-07-27 \
            1976-10-16 1983-10-31 1985-11-04 1990-11-14 1995-05-22 2000-12-03 \
            1976-07-30 1981-10-08 1986-12-05 1991-07-27 1997-10-11 2000-05-10 \
            1976-10-31 1982-05-24 1989-06-25 1992-01-05 1999-08-08 2000-08-11 \
            1978-01-18 1983-08-23 1987-08-20 1994-01-15 1997-03-30 2000-06-12; do
  IFS=- read -r y m d <<<"$date"
  add "$y" "$((10#$m))" "$((10#$d))" $((k % 24)) $((k * 37 % 361)) $((k * 53 % 181 - 90)) \
      "${horizons[$((k % 4))]}"
  k=$((k + 1))
done

# Spread over the whole of every range: a fixed linear congruential sequence.
seed=20261222
next() { seed=$(((seed * 1103515245 + 12345) % 2147483648)); r=$((seed / 65536)); }
for i in $(seq 1 150); do
  next; y=$((1975 + r % 26))
  next; m=$((1 + r % 12))
  next; d=$((1 + r % 31))
  next; h=$((r % 2500))
  next; w=$((r % 36100))
  next; l=$((r % 18001 - 9000))
  add "$y" "$m" "$d" "$((h / 100)).$(printf %02d $((h % 100)))" \
      "$((w / 100)).$(printf %02d $((w % 100)))" "$(printf %d.%02d $((l / 100)) $(((l < 0 ? -l : l) % 100)))" \
      "${horizons[$((i % 4))]}"
done

# Days where the Sun's longitude hangs on the last bit of its single-precision equation of
# centre: one step of it done in double and rounded once changes sunLongitude here (and the
# Moon after it). Found among 4000 random sets, where only these ten showed it.
for set in "1999 4 27 22.40 248.46 86.07 E" "1976 12 16 19.93 180.57 -36.89 W" \
           "1994 11 27 21.60 139.69 -32.54 E" "1996 6 30 7.77 231.13 -37.42 N" \
           "1979 8 29 1.35 42.34 21.32 S" "1981 7 15 21.31 342.36 -88.59 E" \
           "1981 6 7 12.50 170.46 21.27 N" "1994 6 27 22.04 20.26 32.51 S" \
           "1996 4 13 0.53 263.72 -70.83 E" "1993 8 21 15.47 91.28 -51.00 S"; do
  add $set
done

# The members of the JSON object in their order; the bodies' by name.
members() {
  sed -E 's/^\{//; s/"bodies":\[.*//; s/"([A-Za-z]+)":[^,]*,?/\1 /g' <<<"$1"
  grep -oE '"name":"[A-Za-z]+"' <<<"$1" | sed -E 's/"name":"([A-Za-z]+)"/\1.rightAscension \1.declination/'
}
values() {
  sed -E 's/"slot":[0-9]+,"name":"[A-Za-z]+",//g; s/"[A-Za-z]+"://g; s/[][{}]//g; s/,/ /g' <<<"$1"
}

first=$("$tool" --year 1980 --month 7 --day 27 --hour 0 --west-longitude 0 --latitude 40 --horizon S --json)
cat <<HEAD
# Exact --json output of zenovar-chart, made by tests/astronomy/make_golden.sh from the tool
# built at commit $(git -C "$(dirname "$0")" rev-parse --short HEAD) on $(date -u +%Y-%m-%d).
# The output of the sets up to the random spread had been checked value by value against an
# independent single-precision model; the sets after it were added later, by a tool that still
# gave every earlier line bit for bit. When the single-precision functions became correctly
# rounded, all were made again; the last bits of some values moved, most by one unit, a few
# more where a small difference of longitudes divides. This file is the reference: a change
# to it must come with the reason in the commit message.
# Each line: year month day hour west-longitude latitude horizon as given to the tool, then
# the members below, each as the shortest text that reads back to the same float.
# members: $(members "$first" | tr '\n' ' ' | tr -s ' ' | sed 's/ $//')
HEAD
for set in "${sets[@]}"; do
  read -r y m d h w l z <<<"$set"
  json=$("$tool" --year "$y" --month "$m" --day "$d" --hour "$h" --west-longitude "$w" \
                 --latitude "$l" --horizon "$z" --json)
  echo "$set $(values "$json")"
done
