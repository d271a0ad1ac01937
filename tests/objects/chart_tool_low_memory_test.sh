#!/bin/sh
# zenovar-chart reading a list of a million objects on threads under address-space limits
# from 12 to 400 MB: it either draws the chart it draws without a limit (the reading falls
# back to one pass when threads or their memory cannot be had) or ends with the Internal Error
# report and status 1; never an abort.
# Usage: chart_tool_low_memory_test.sh ZENOVAR_CHART
set -u
chart=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
awk 'BEGIN { for (i = 0; i < 1000000; i++) printf "3.6,0,%d,0,%d\r\n", 20 + i % 30, i % 7 == 0 ? 3 : 5; printf "999,0,0,0,0\r\n" }' > list.txt
run() {
    "$chart" --year 1985 --month 3 --day 1 --hour 22 --west-longitude 80 --latitude 40 --horizon s \
        --option 3 --object-file list.txt --pbm "$1" > table.txt 2> errors.txt
}
run unlimited.pbm || { echo "the unlimited run failed"; cat errors.txt; exit 1; }
printf '\nInternal Error at address 0103:FFFF\n\n' > internal_error.txt
failed=0
for limit in 12000 20000 40000 60000 80000 100000 120000 160000 200000 300000 400000; do
    rm -f limited.pbm
    ( ulimit -v "$limit" && run limited.pbm )
    status=$?
    if [ "$status" -eq 0 ] && cmp -s limited.pbm unlimited.pbm; then
        continue
    fi
    if [ "$status" -eq 1 ] && cmp -s errors.txt internal_error.txt; then
        continue
    fi
    echo "at $limit KiB: status $status, standard error:"
    cat errors.txt
    failed=1
done
exit $failed
